/*
 * Implements the model's user-interface calls with Qt dialogs and the attached view. Model enums
 * are mapped to Qt icons and buttons, and the pressed button is mapped back to a model result.
 * Core text passes through viewText before it reaches Qt, and file names come back in the file
 * system's encoding. Boxes and dialogs are modal: each exec() runs a nested event loop until the
 * user answers.
 */
#include "gui/qt_user_interface.h"

#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QFileDialog>
#include <QMessageBox>
#include <QWidget>

#include "gui/main_window_view.h"
#include "gui/view_text.h"

namespace quelin::gui {

namespace {

constexpr const char* kApplicationTitle = "Quelin Center";

QMessageBox::Icon qtIcon(MessageIcon icon) {
  switch (icon) {
    case MessageIcon::Information:
      return QMessageBox::Information;
    case MessageIcon::Warning:
      return QMessageBox::Warning;
    case MessageIcon::Error:
      return QMessageBox::Critical;
    case MessageIcon::Question:
      return QMessageBox::Question;
    case MessageIcon::None:
      break;
  }
  // MessageIcon::None, and any value outside the enumerators, shows no icon.
  return QMessageBox::NoIcon;
}

QMessageBox::StandardButtons qtButtons(MessageButtons buttons) {
  switch (buttons) {
    case MessageButtons::OkCancel:
    case MessageButtons::OkCancelDefaultCancel:
      return QMessageBox::Ok | QMessageBox::Cancel;
    case MessageButtons::YesNo:
      return QMessageBox::Yes | QMessageBox::No;
    case MessageButtons::YesNoCancel:
      return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
    case MessageButtons::Ok:
      break;
  }
  // Plain Ok, and any value not listed, gets a single OK button.
  return QMessageBox::Ok;
}

// Closing the box without a button counts as its escape button: Cancel, else No, else OK.
MessageResult modelResult(int pressed, MessageButtons buttons) {
  switch (pressed) {
    case QMessageBox::Yes:
      return MessageResult::Yes;
    case QMessageBox::No:
      return MessageResult::No;
    case QMessageBox::Cancel:
      return MessageResult::Cancel;
    case QMessageBox::Ok:
      return MessageResult::Ok;
    default:
      break;
  }
  // Reached when exec() returns no standard button value; the answer then depends only on the
  // button set.
  switch (buttons) {
    case MessageButtons::OkCancel:
    case MessageButtons::OkCancelDefaultCancel:
    case MessageButtons::YesNoCancel:
      return MessageResult::Cancel;
    case MessageButtons::YesNo:
      return MessageResult::No;
    case MessageButtons::Ok:
      break;
  }
  return MessageResult::Ok;
}

}  // namespace

QString qtFileFilter(const std::string& filter) {
  // Keeps only the text before the first '|': "Text (*.txt)|*.txt|All (*.*)|*.*" gives "Text
  // (*.txt)"; with no '|' the whole string is kept.
  const std::string description = filter.substr(0, filter.find('|'));
  return QString::fromStdString(description);
}

QString messageCaption(const std::string& caption) {
  return viewText(caption.empty() ? std::string(kApplicationTitle) : caption);
}

QString messageText(const std::string& text) {
  QString result = viewText(text);
  // Only "\r\n" pairs are replaced; a lone "\r" stays.
  result.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  return result;
}

MessageResult QtUserInterface::messageBox(const std::string& text, const std::string& caption, MessageIcon icon,
                                          MessageButtons buttons) {
  QMessageBox box(qtIcon(icon), messageCaption(caption), messageText(text), qtButtons(buttons),
                  view_ != nullptr ? view_->window() : nullptr);
  // Plain text, so markup-like characters in instrument or file text show as typed.
  box.setTextFormat(Qt::PlainText);
  if (buttons == MessageButtons::OkCancelDefaultCancel) {
    box.setDefaultButton(QMessageBox::Cancel);
  }
  return modelResult(box.exec(), buttons);
}

std::optional<std::string> QtUserInterface::openFileDialog(const FileDialogOptions& options) {
  return runFileDialog(options, false);
}

std::optional<std::string> QtUserInterface::saveFileDialog(const FileDialogOptions& options) {
  return runFileDialog(options, true);
}

std::optional<std::string> QtUserInterface::runFileDialog(const FileDialogOptions& options, bool save) {
  QFileDialog dialog(view_ != nullptr ? view_->window() : nullptr);
  dialog.setNameFilter(qtFileFilter(options.filter));
  dialog.setDefaultSuffix(QString::fromStdString(options.defaultExt));
  if (save) {
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    // The overwrite question is asked only when the model requests it.
    dialog.setOption(QFileDialog::DontConfirmOverwrite, !options.confirmOverwrite);
  } else {
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
  }
  // Cancelling and accepting with no file both give nullopt.
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
    return std::nullopt;
  }
  // The file system's own encoding of the name, which the program opens as it is.
  return QFile::encodeName(dialog.selectedFiles().constFirst()).toStdString();
}

void QtUserInterface::setClipboardText(const std::string& text) {
  QApplication::clipboard()->setText(viewText(text));
}

void QtUserInterface::showWindow() {
  // Only a hidden window is centred, so a window already on screen keeps its place.
  if (view_ != nullptr && !view_->window()->isVisible()) {
    view_->showCentered();
  }
}

void QtUserInterface::repaintNow() {
  if (view_ != nullptr) {
    // Mirrors the model first, so the immediate repaint draws its current state rather than what
    // the widgets last held.
    view_->sync();
    view_->window()->repaint();
  }
}

void QtUserInterface::terminateApplication() {
  // Queued, so the quit takes effect from the event loop after the caller returns, not inside the
  // model's call.
  QMetaObject::invokeMethod(QCoreApplication::instance(), &QCoreApplication::quit, Qt::QueuedConnection);
}

}  // namespace quelin::gui
