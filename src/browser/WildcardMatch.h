#pragma once

#include <QStringView>

// File-name wildcards as the desktop's file dialogs have always read them: "*" stands for
// any run of characters (none included), "?" for exactly one; letters match without regard
// to case. A pattern that ends in ".*" also takes names without any dot, so "*.*" matches
// every name.
bool fctMatchesWildcard(QStringView name, QStringView pattern);
