// The program in a process of its own, with a prompt service that answers at once and prints
// what it was shown. Tests start it to see what a run shows and how the process ends. Built
// twice: as startup_probe its first run's window fails to load; as program_probe it runs as
// the program does.
#include <QApplication>
#include <cstdio>

#include "app/Program.h"
#include "core/AppError.h"
#include "core/FormRegistry.h"
#include "core/Prompts.h"

namespace {

class PrintingPrompts final : public PromptService {
 public:
  PromptAnswer message(const MessagePrompt& prompt) override {
    std::printf("PROMPT %s\n", qUtf8Printable(prompt.text));
    std::fflush(stdout);
    return PromptAnswer::Ok;
  }
  std::optional<QString> input(const InputPrompt&) override { return std::nullopt; }
  QStringList files(const FilePrompt&) override { return {}; }
  QString folder(const FolderPrompt&) override { return {}; }
};

}  // namespace

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  QApplication::setQuitOnLastWindowClosed(false);
  PrintingPrompts prompts;
  installPromptService(&prompts);
  registerProgramParts();
#ifdef GLIM_FIRST_RUN_FAILS
  // The first run's shortcuts dialog cannot be made: the start-up fails.
  FormRegistry::instance().registerFactory(QStringLiteral("frmShortcuts"),
                                           []() -> QWidget* { throw AppError(7, QStringLiteral("Out of memory")); });
#endif
  const int status = runRegisteredGlimmerpane(QApplication::arguments().mid(1));
  std::printf("RETURNED %d\n", status);
  return status;
}
