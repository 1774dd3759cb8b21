/*
 * Builds the two pieces the rename and new-folder dialogs share: the name box, and the Cancel/OK
 * row that also fixes the dialog's size.
 */
#include "browser/NameDialogParts.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "browser/FileNameFilter.h"
#include "core/Twips.h"
#include "core/WindowHelpers.h"

QLineEdit* makeNameBox(const QString& text, const QString& tip, QWidget* parent, QObject* keys) {
  auto* box = new QLineEdit(text, parent);
  box->setObjectName(QStringLiteral("txtNewname"));
  box->setMaxLength(255);
  box->setToolTip(tip);
  // The validator is the box's child, so Qt deletes it together with the box.
  box->setValidator(new FileNameValidator(box));
  box->installEventFilter(keys);
  return box;
}

void addCancelOkRow(QDialog* dialog, QVBoxLayout* layout, QPushButton*& cancel, QPushButton*& ok, int widthTwips,
                    int heightTwips) {
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  cancel = new QPushButton(QStringLiteral("&Cancel"), dialog);
  cancel->setObjectName(QStringLiteral("cmdCancel"));
  ok = new QPushButton(QStringLiteral("&OK"), dialog);
  ok->setObjectName(QStringLiteral("cmdOK"));
  ok->setDefault(true);
  subSetCommandButtonSize(cancel);
  subSetCommandButtonSize(ok);
  buttons->addWidget(cancel);
  buttons->addWidget(ok);
  layout->addLayout(buttons);
  // The hint is read only once the row is in the layout; each side takes the larger of the
  // designed size and the hint.
  const QSize hint = dialog->sizeHint();
  dialog->setFixedSize(qMax(designPixels(widthTwips), hint.width()), qMax(designPixels(heightTwips), hint.height()));
}
