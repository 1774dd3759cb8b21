#pragma once

#include <QString>

// Starting programs and opening documents, folders and web addresses.
//
// The file names a program (a path, or a name found on the PATH), a desktop entry file (the
// application it describes, as the desktop starts it), a document, a folder or an address;
// the parameters are handed to a program as one argument, whatever characters they hold,
// and to a desktop entry as the one document or address it opens. With an empty file the parameters are what is opened,
// by the desktop's default application. A failure the user should know of is shown as a message box. The show mode (0
// becomes 3, maximised) is kept for callers; Linux leaves window placement to the started program. Every program starts
// in the program folder.
void subShellOpen(const QString& parameters, QString& file, int& showMode);
// For callers that keep neither the file nor the show mode.
void subShellOpenValue(const QString& parameters, QString file, int showMode = 3);

// The message text for the shell's answer code; empty for codes without one (success
// included).
QString fctShellErrorText(int code);

// Opens a new mail to the support address with the subject followed by the program title.
void subSendSupportMail(const QString& subject);

// The application the desktop opens this existing file or web address with, as its desktop
// entry file (an absolute path) that subShellOpen starts; empty when there is none or the
// file does not exist.
QString fctFindAssociatedExe(const QString& pathOrAddress);

// The program that stands in for the paint program: the first image editor found on the
// PATH among gimp, krita, pinta and kolourpaint (its full path). When none is installed,
// the name of the first, so that starting it gives the usual not-found message.
QString fctImageEditorProgram();
// The desktop's default web browser (the desktop entry file of the application that opens
// http addresses), or empty when the desktop has none.
QString fctWebBrowserProgram();
