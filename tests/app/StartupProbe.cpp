// The program's own start-up in a process of its own, with one window that fails to load
// and a prompt service that answers at once and prints what it was shown. Tests start it
// to see how the process ends.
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
  // The first run's shortcuts dialog cannot be made: the start-up fails.
  registerProgramParts();
  FormRegistry::instance().registerFactory(QStringLiteral("frmShortcuts"),
                                           []() -> QWidget* { throw AppError(7, QStringLiteral("Out of memory")); });
  const int status = runRegisteredGlimmerpane(QApplication::arguments().mid(1));
  std::printf("RETURNED %d\n", status);
  return status;
}
