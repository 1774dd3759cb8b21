// Compiled only by the build test that proves logic code cannot reach QtWidgets.
#include <QtWidgets/QWidget>
