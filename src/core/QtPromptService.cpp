/*
 * Answers prompts with Qt's dialogs, each parented to the window owner() picks. message() has
 * buildMessageBox turn the prompt's icon, buttons, default and modality into a QMessageBox, then
 * shows and runs it. It turns the pressed button back into a PromptAnswer through answerOf,
 * falling back to the dismissed answer. Input, file and folder prompts go to the static
 * QInputDialog and QFileDialog functions, whose cancel results become nothing, an empty list or an
 * empty string.
 */
#include "core/QtPromptService.h"

#include <QApplication>
#include <QFileDialog>
#include <QInputDialog>
#include <QMessageBox>
#include <QPointer>

#include "core/TabColumns.h"

namespace {

QMessageBox::StandardButtons buttonsOf(PromptButtons buttons) {
  switch (buttons) {
    case PromptButtons::Ok: return QMessageBox::Ok;
    case PromptButtons::OkCancel: return QMessageBox::Ok | QMessageBox::Cancel;
    case PromptButtons::YesNo: return QMessageBox::Yes | QMessageBox::No;
    case PromptButtons::YesNoCancel: return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
    case PromptButtons::RetryCancel: return QMessageBox::Retry | QMessageBox::Cancel;
    case PromptButtons::AbortRetryIgnore: return QMessageBox::Abort | QMessageBox::Retry | QMessageBox::Ignore;
  }
  return QMessageBox::Ok;
}

// None maps to NoButton; defaultAnswerOf never yields None, so buildMessageBox always names a
// button.
QMessageBox::StandardButton buttonOf(PromptAnswer answer) {
  switch (answer) {
    case PromptAnswer::Ok: return QMessageBox::Ok;
    case PromptAnswer::Cancel: return QMessageBox::Cancel;
    case PromptAnswer::Yes: return QMessageBox::Yes;
    case PromptAnswer::No: return QMessageBox::No;
    case PromptAnswer::Retry: return QMessageBox::Retry;
    case PromptAnswer::Abort: return QMessageBox::Abort;
    case PromptAnswer::Ignore: return QMessageBox::Ignore;
    case PromptAnswer::None: break;
  }
  return QMessageBox::NoButton;
}

QMessageBox::Icon iconOf(PromptIcon icon) {
  switch (icon) {
    case PromptIcon::None: return QMessageBox::NoIcon;
    case PromptIcon::Information: return QMessageBox::Information;
    case PromptIcon::Warning: return QMessageBox::Warning;
    case PromptIcon::Critical: return QMessageBox::Critical;
    case PromptIcon::Question: return QMessageBox::Question;
  }
  return QMessageBox::NoIcon;
}

// True when the window is the other one or one of the windows it owns.
bool ownedBy(QWidget* window, const QWidget* owner) {
  // Walks the parent chain starting at the window itself, so a window counts as owned by itself.
  for (QWidget* w = window; w; w = w->parentWidget())
    if (w == owner) return true;
  return false;
}

}  // namespace

QWidget* QtPromptService::owner() {
  QWidget* modal = QApplication::activeModalWidget();
  QWidget* active = QApplication::activeWindow();
  // The active window owns the box unless a modal window blocks it; between one box and the
  // next there may be no active window at all. A box owned by a blocked window cannot get
  // the keyboard, so the topmost modal window owns it then.
  if (active && (!modal || ownedBy(active, modal))) return active;
  if (modal) return modal;
  // With neither an active nor a modal window, the visible top-level widget named MDIFormMain is
  // taken; without it, the dialog gets no parent.
  for (QWidget* top : QApplication::topLevelWidgets())
    if (top->isVisible() && top->objectName() == QLatin1String("MDIFormMain")) return top;
  return nullptr;
}

std::unique_ptr<QMessageBox> QtPromptService::buildMessageBox(const MessagePrompt& prompt, QWidget* owner) {
  auto box =
      std::make_unique<QMessageBox>(iconOf(prompt.icon), prompt.title, prompt.text, buttonsOf(prompt.buttons), owner);
  // When fctTabColumnsHtml gives HTML for the text, the box shows that as rich text instead of the
  // plain text passed to the constructor.
  if (const QString columns = fctTabColumnsHtml(prompt.text); !columns.isEmpty()) {
    box->setTextFormat(Qt::RichText);
    box->setText(columns);
  }
  box->setDefaultButton(buttonOf(defaultAnswerOf(prompt)));
  // A system-modal prompt blocks the whole application; otherwise only the owner's window
  // hierarchy is blocked.
  box->setWindowModality(prompt.systemModal ? Qt::ApplicationModal : Qt::WindowModal);
  // Stay-on-top is set before the box is first shown.
  if (prompt.foreground) box->setWindowFlag(Qt::WindowStaysOnTopHint, true);
  return box;
}

PromptAnswer QtPromptService::answerOf(int button) {
  switch (button) {
    case QMessageBox::Ok: return PromptAnswer::Ok;
    case QMessageBox::Cancel: return PromptAnswer::Cancel;
    case QMessageBox::Yes: return PromptAnswer::Yes;
    case QMessageBox::No: return PromptAnswer::No;
    case QMessageBox::Retry: return PromptAnswer::Retry;
    case QMessageBox::Abort: return PromptAnswer::Abort;
    case QMessageBox::Ignore: return PromptAnswer::Ignore;
    default: return PromptAnswer::None;
  }
}

PromptAnswer QtPromptService::message(const MessagePrompt& prompt) {
  auto box = buildMessageBox(prompt, owner());
  if (prompt.foreground) {
    // Showing, raising and activating before exec puts the box in front of other windows and gives
    // it the keyboard.
    box->show();
    box->raise();
    box->activateWindow();
  }
  // The box belongs to its owner window, which may go while the box waits and take the box
  // with it; only a box that is still there is this function's to delete.
  const QPointer<QMessageBox> alive(box.get());
  const int button = box->exec();
  if (!alive) {
    (void)box.release();
    return dismissedAnswerOf(prompt.buttons);
  }
  const PromptAnswer answer = answerOf(button);
  // An exec result that answerOf does not map gives the dismissed answer, e.g. Cancel for
  // OkCancel.
  return answer == PromptAnswer::None ? dismissedAnswerOf(prompt.buttons) : answer;
}

std::optional<QString> QtPromptService::input(const InputPrompt& prompt) {
  bool ok = false;
  const QString text =
      QInputDialog::getText(owner(), prompt.title, prompt.text, QLineEdit::Normal, prompt.defaultText, &ok);
  // ok is false only when the dialog was cancelled; an empty text confirmed with OK comes back as
  // an empty string, not as nothing.
  if (!ok) return std::nullopt;
  return text;
}

QStringList QtPromptService::files(const FilePrompt& prompt) {
  QString start = prompt.folder;
  // The dialog starts at the folder, or at the file name inside it when one is given;
  // QDir::filePath keeps an absolute file name as it is.
  if (!prompt.fileName.isEmpty()) start = QDir(prompt.folder).filePath(prompt.fileName);
  switch (prompt.kind) {
    case FilePrompt::Kind::Open: {
      const QString path = QFileDialog::getOpenFileName(owner(), prompt.title, start, prompt.filter);
      // Qt returns an empty path on cancel, which becomes an empty list.
      return path.isEmpty() ? QStringList() : QStringList{path};
    }
    case FilePrompt::Kind::OpenMany: return QFileDialog::getOpenFileNames(owner(), prompt.title, start, prompt.filter);
    case FilePrompt::Kind::Save: {
      QFileDialog::Options options;
      // Overwrite confirmation is Qt's default; it is switched off only when the prompt asks.
      if (!prompt.confirmOverwrite) options |= QFileDialog::DontConfirmOverwrite;
      const QString path = QFileDialog::getSaveFileName(owner(), prompt.title, start, prompt.filter, nullptr, options);
      return path.isEmpty() ? QStringList() : QStringList{path};
    }
  }
  // Reached only for a kind outside the enum.
  return {};
}

QString QtPromptService::folder(const FolderPrompt& prompt) {
  // Qt returns an empty string when the dialog is cancelled.
  return QFileDialog::getExistingDirectory(owner(), prompt.title, prompt.folder);
}
