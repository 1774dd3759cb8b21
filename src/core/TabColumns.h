#pragma once

#include <QString>

// A message of "caption<TAB>value" lines (File Info and the like) was lined up with the tab
// stops of a narrow dialog font; with another font Qt's fixed stops put some values a stop
// further. Such a text as a two-column table, captions left, values in one column; empty
// lines stay. An empty result for any other text: a line that is not empty and has no tab,
// or no tab at all.
QString fctTabColumnsHtml(const QString& text);
