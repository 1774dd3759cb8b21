#pragma once

#include <QString>
#include <vector>

// Picture addresses of web pages: how an address written in a page becomes an absolute
// one, and which of a page's IMG tags name pictures the program can show. Addresses are
// plain text throughout: nothing is decoded and nothing is encoded.

// The page's folder (pbitRoot false) or its server root (true), always ending in "/".
// The scheme of the page is kept ("https://" stays "https://"); anything else is taken
// as "http://".
QString fctGetBaseUrl(const QString& pstrPageUrl, bool pbitRoot);

// Drops the first part of a relative address ("../img/a.gif" gives "img/a.gif"), or the
// last folder of a folder address ("http://host/a/b/" gives "http://host/a/").
QString fctCutUrlPart(const QString& pstrUrl, bool pbitFirstPart);

// The absolute address of a picture address written in a page, or "" when there is none.
// The address loses its leading "../" parts.
QString fctGetAbsoluteUrl(QString& pstrImgUrl, const QString& pstrPageUrl);

// The part after the last "/" of an address (the whole text without one); "" for a text
// of 4 characters or fewer.
QString fctGetUrlFileName(const QString& pstrUrl);

// Only web addresses are fetched for a scanned page: a page may not make the program read
// local files.
bool fctIsWebUrl(const QString& url);

struct WebImage {
  QString name;  // the file-name part of the address
  QString url;   // the absolute address
};

// The pictures the page's IMG tags refer to, each absolute address once, in page order.
// Removes line breaks, tabs and NULs from the page text first. nullopt-like: an empty
// vector with `tooShort` set when the text is shorter than 10 characters (the list is
// then left as it was).
std::vector<WebImage> fctReadImagesFromSource(const QString& pstrPageUrl, QString& pstrPageSource,
                                              bool* tooShort = nullptr);
