#include <QGuiApplication>
#include <QTextStream>

#include "core/ShellOpen.h"
#include "support/ScriptedPrompts.h"

// Opens a file or address the way one of the program's commands does, in a process of its
// own: GIO reads the desktop's folders once a process, so each check gets the folders its
// test has just set up. Prints every message the program would have shown.
//   desktop_probe default|browser|open <file or address>
int main(int argc, char** argv) {
  QGuiApplication app(argc, argv);
  ScriptedPrompts prompts;
  const QStringList arguments = QCoreApplication::arguments();
  if (arguments.size() != 3) return 2;
  const QString& command = arguments[1];
  const QString& target = arguments[2];
  if (command == QLatin1String("default"))
    subShellOpenValue(target, fctFindAssociatedExe(target));
  else if (command == QLatin1String("browser"))
    subShellOpenValue(target, fctWebBrowserProgram());
  else if (command == QLatin1String("open"))
    subShellOpenValue(target, QString());
  else
    return 2;
  QTextStream out(stdout);
  for (const auto& shown : prompts.shown()) out << "message: " << shown.text << '\n';
  return 0;
}
