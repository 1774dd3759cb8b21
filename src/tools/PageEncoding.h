#pragma once

#include <QByteArray>
#include <QString>

// The text of a downloaded web page, decoded the way a browser decides its encoding: a
// byte order mark first, then the charset of the answer's Content-Type header, then a
// <meta charset> or <meta http-equiv="Content-Type" content="...; charset=..."> within the
// first 1024 bytes, and Windows-1252 when none of them names an encoding it knows.
// ISO-8859-1, US-ASCII and their aliases are read as Windows-1252, as browsers read them.
QString fctDecodeWebPage(const QByteArray& body, const QString& contentType);

// The encoding fctDecodeWebPage uses for the page, by its canonical name ("UTF-8",
// "windows-1252", "UTF-16LE", ...).
QString fctWebPageEncoding(const QByteArray& body, const QString& contentType);

// The charset parameter of a Content-Type header value, unquoted; "" when it has none.
QString fctContentTypeCharset(const QString& contentType);

// The text of an address's query as a browser sends it for a page in `encoding` (a name
// fctWebPageEncoding gives): the characters outside ASCII as the bytes of that encoding
// (percent-encoded unless they stand for themselves in a query; a stateful encoding such
// as ISO-2022-JP shifts back to ASCII before the next ASCII character), one it cannot
// write as "&#number;" percent-encoded; ASCII as it stands. Pages in UTF-8 and UTF-16 have
// their queries written in UTF-8.
QString fctQueryInPageEncoding(const QString& query, const QString& encoding);
