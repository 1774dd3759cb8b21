#pragma once

#include <QString>
#include <QStringList>
#include <optional>

// Every message box, input box, file and folder dialog of the program goes through the
// one prompt service. Production installs the Qt dialogs; tests install a scripted
// answerer that records what was shown.

enum class PromptIcon { None, Information, Warning, Critical, Question };
enum class PromptButtons { Ok, OkCancel, YesNo, YesNoCancel, RetryCancel, AbortRetryIgnore };
enum class PromptAnswer { None, Ok, Cancel, Yes, No, Retry, Abort, Ignore };
enum class TitleSuffix { None, Error, Warning, Info, FileInfo, ClipboardInfo, SaveFile, Print };

struct MessagePrompt {
  QString title;
  QString text;
  PromptIcon icon = PromptIcon::None;
  PromptButtons buttons = PromptButtons::Ok;
  PromptAnswer defaultAnswer = PromptAnswer::None;  // None: the first button
  bool systemModal = false;
  bool foreground = true;  // brought to the front
};

struct InputPrompt {
  QString title;
  QString text;
  QString defaultText;
};

struct FilePrompt {
  enum class Kind { Open, OpenMany, Save };
  Kind kind = Kind::Open;
  QString title;
  QString folder;
  QString fileName;
  QString filter;  // "Pictures (*.jpg *.bmp);;All files (*)"
  bool confirmOverwrite = true;
};

struct FolderPrompt {
  QString title;
  QString folder;
};

class PromptService {
 public:
  virtual ~PromptService() = default;
  virtual PromptAnswer message(const MessagePrompt& prompt) = 0;
  // The typed text, or nothing when cancelled.
  virtual std::optional<QString> input(const InputPrompt& prompt) = 0;
  // The chosen paths; empty when cancelled.
  virtual QStringList files(const FilePrompt& prompt) = 0;
  // The chosen folder; empty when cancelled.
  virtual QString folder(const FolderPrompt& prompt) = 0;
};

// The installed service. Until one is installed, prompts are answered with their default
// answer and logged, so nothing ever blocks. Once the program is ended from outside, every
// prompt is logged and answered as dismissed, whatever is installed.
PromptService& prompts();
// Installs a service (not owned) and returns the one it replaces; nullptr restores the
// logging default.
PromptService* installPromptService(PromptService* service);

// The program title with one of the suffixes of the message boxes.
QString promptTitle(TitleSuffix suffix = TitleSuffix::None);
// The answer a box gives when closed without a choice or answered by default.
PromptAnswer defaultAnswerOf(const MessagePrompt& prompt);

// The answer a box gives when it is closed by its close button or Esc: the box's way out.
PromptAnswer dismissedAnswerOf(PromptButtons buttons);
// The common case: a box under the program title, brought to the front.
PromptAnswer msgBox(const QString& text, PromptButtons buttons = PromptButtons::Ok, PromptIcon icon = PromptIcon::None,
                    TitleSuffix suffix = TitleSuffix::None, PromptAnswer defaultAnswer = PromptAnswer::None);

// A path as it stands last in a message: after an empty line, "[File: " or "[Folder: ",
// shortened in the middle to the given length, and "]".
QString filePathLine(const QString& path, int maxLength = 50);
QString folderPathLine(const QString& path, int maxLength = 50);
