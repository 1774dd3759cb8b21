#include <QCoreApplication>
#include <QTextStream>

#include "setup/ShellIntegration.h"
#include "support/ScriptedPrompts.h"

// The shell integration of one start (or of the uninstall), in a process of its own: GIO
// reads the desktop's folders once a process, so each run sees the folders its test has
// just set up, as the program's next start would. Prints every message it would have shown.
//   shell_integration_probe install|remove
int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  ScriptedPrompts prompts;
  const QStringList arguments = QCoreApplication::arguments();
  if (arguments.size() != 2) return 2;
  if (arguments[1] == QLatin1String("install"))
    subRegisterShellIntegration(true);
  else if (arguments[1] == QLatin1String("remove"))
    subRegisterShellIntegration(false);
  else
    return 2;
  QTextStream out(stdout);
  for (const auto& shown : prompts.shown()) out << "message: " << shown.text << '\n';
  return 0;
}
