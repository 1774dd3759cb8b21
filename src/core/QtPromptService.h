#pragma once

#include <memory>

#include "core/Prompts.h"

class QMessageBox;
class QWidget;

// The prompt service of the running program: Qt's message boxes and dialogs, owned by the
// window the user works in (the topmost modal window while one is open, else the active
// window, else the main window) and brought to the front.
class QtPromptService final : public PromptService {
 public:
  PromptAnswer message(const MessagePrompt& prompt) override;
  std::optional<QString> input(const InputPrompt& prompt) override;
  QStringList files(const FilePrompt& prompt) override;
  QString folder(const FolderPrompt& prompt) override;

  // The box that message() shows, built but not shown (tests look at it).
  static std::unique_ptr<QMessageBox> buildMessageBox(const MessagePrompt& prompt, QWidget* owner);
  static PromptAnswer answerOf(int standardButton);
  // The window that owns a box or dialog shown now.
  static QWidget* owner();
};
