#pragma once

#include <vector>

#include "LocalHttpServer.h"

// The ways a server lets a client down, each on its own path of the server. The bodies
// begin with the given bytes (a picture's signature), so that only the misbehaviour can
// make a download fail; two answers succeed but hold no file at all.
struct MisbehavingRoute {
  const char* name;
  QString path;
};

inline std::vector<MisbehavingRoute> misbehavingRoutes(LocalHttpServer& server, const QByteArray& head = "GIF89a") {
  using Route = LocalHttpServer::Route;
  const QByteArray hundred = head + QByteArray(100 - head.size(), 'x');
  const QByteArray chunkedHead = "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\nConnection: close\r\n\r\n";
  std::vector<MisbehavingRoute> routes;
  const auto add = [&](const char* name, const char* path, Route route) {
    server.route(QString::fromLatin1(path), std::move(route));
    routes.push_back({name, QString::fromLatin1(path)});
  };
  Route shortBody;
  shortBody.raw = "HTTP/1.1 200 OK\r\nContent-Length: 5000\r\nConnection: close\r\n\r\n" + hundred;
  add("a body shorter than its length", "/bad/short.gif", shortBody);
  Route cutChunks;
  cutChunks.raw = chunkedHead + "64\r\n" + hundred + "\r\n1000\r\n" + QByteArray(50, 'y');
  add("chunks cut short", "/bad/cutchunks.gif", cutChunks);
  Route brokenChunk;
  brokenChunk.raw = chunkedHead + "64\r\n" + hundred + "\r\nzz\r\nxyz\r\n0\r\n\r\n";
  add("a broken chunk", "/bad/brokenchunk.gif", brokenChunk);
  Route hangUp;
  hangUp.hangUp = true;
  add("a hang-up", "/bad/hangup.gif", hangUp);
  Route endless;
  endless.endless = true;
  endless.body = head;
  add("an endless body", "/bad/endless.gif", endless);
  Route loop;
  loop.status = 302;
  loop.headers = "Location: /bad/loop.gif\r\n";
  add("a redirect loop", "/bad/loop.gif", loop);
  add("a 204 with no body", "/bad/nocontent.gif", LocalHttpServer::plain(204, QByteArray()));
  add("a 200 with an empty body", "/bad/empty.gif", LocalHttpServer::plain(200, QByteArray()));
  add("a 404", "/bad/missing.gif", LocalHttpServer::plain(404, hundred));
  add("a 500", "/bad/error.gif", LocalHttpServer::plain(500, hundred));
  return routes;
}
