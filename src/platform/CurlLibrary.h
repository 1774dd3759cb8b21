#pragma once

#include <curl/curl.h>

#include <QByteArray>
#include <QString>

// libcurl, opened when the first transfer begins rather than linked to the program: linked,
// its own libraries (TLS, LDAP, SSH, RTMP, Kerberos) were loaded and their constructors run
// at every start, whether the start ever reached the web or not. The calls the transfer
// makes are taken from it by name into this table; their types and the constants passed
// to them still come from libcurl's own header.
struct CurlLibrary {
  // The library as the system installs it for programs linked to it (the soname of
  // libcurl4 and its other flavours, whose calls are the same).
  static constexpr const char* kSoname = "libcurl.so.4";

  // The library, opened and globally initialised once in the process, from whichever
  // thread comes first; nullptr when it cannot be opened or lacks a call, with the reason
  // in `reason` ("libcurl (libcurl.so.4) could not be loaded: ..."). A failure is not kept:
  // the next transfer tries again. The library is never closed, so no transfer, connection
  // cache or TLS state outlives the code it runs on.
  static const CurlLibrary* open(QString* reason);

  // The name open() looks for; kSoname unless a test names another. Set it before a
  // transfer begins; a library once opened stays open under its own name.
  static void setSoname(const QByteArray& soname);
  static QByteArray soname();

  decltype(&curl_global_init) globalInit;
  decltype(&curl_easy_init) easyInit;
  decltype(&curl_easy_setopt) easySetopt;
  decltype(&curl_easy_getinfo) easyGetinfo;
  decltype(&curl_easy_cleanup) easyCleanup;
  decltype(&curl_easy_strerror) easyStrerror;
  decltype(&curl_multi_init) multiInit;
  decltype(&curl_multi_setopt) multiSetopt;
  decltype(&curl_multi_cleanup) multiCleanup;
  decltype(&curl_multi_add_handle) multiAddHandle;
  decltype(&curl_multi_remove_handle) multiRemoveHandle;
  decltype(&curl_multi_socket_action) multiSocketAction;
  decltype(&curl_multi_info_read) multiInfoRead;
};
