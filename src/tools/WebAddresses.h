#pragma once

#include <QString>
#include <vector>

// Picture addresses of web pages: which of a page's IMG tags name pictures the program can
// show, and the absolute address of each, as a browser reads the tags and resolves their
// addresses against the page's address.

// The page's folder (pbitRoot false) or its server root (true), always ending in "/".
// The scheme of the page is kept ("https://" stays "https://"); anything else is taken
// as "http://".
QString fctGetBaseUrl(const QString& pstrPageUrl, bool pbitRoot);

// The absolute address of an address written in a page (an attribute's value), resolved
// against the page's address as a browser resolves it: blanks around it and line breaks
// and tabs in it dropped, "\" taken for "/" in a web address, "//host/x" on the page's
// scheme, "../" never above the server root; characters an address cannot carry are
// percent-encoded. "" when the text is empty or no address.
QString fctGetAbsoluteUrl(const QString& pstrImgUrl, const QString& pstrPageUrl);

// The part after the last "/" of an address (the whole text without one); "" for a text
// of 4 characters or fewer.
QString fctGetUrlFileName(const QString& pstrUrl);

// Only web addresses are fetched for a scanned page: a page may not make the program read
// local files.
bool fctIsWebUrl(const QString& url);

struct WebImage {
  QString name;  // the file name of the address's path
  QString url;   // the absolute address
};

// The pictures the page's IMG tags refer to, each absolute address once, in page order;
// relative addresses stand on the page's first <base href> when it has one. Their queries
// go out in `pageEncoding`, the page's own (PageEncoding.h; UTF-8 when empty), as browsers
// send them.
// Removes line breaks, tabs and NULs from the page text it is given (the tags themselves
// are read from the text as it was, where a line break separates like a blank). An empty
// vector with `tooShort` set when the text is shorter than 10 characters (the list is
// then left as it was).
std::vector<WebImage> fctReadImagesFromSource(const QString& pstrPageUrl, QString& pstrPageSource,
                                              bool* tooShort = nullptr, const QString& pageEncoding = QString());
