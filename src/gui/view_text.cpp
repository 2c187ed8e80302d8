#include "gui/view_text.h"

#include <QStringDecoder>
#include <optional>

#include "model/windows1252.h"

namespace quelin::gui {

namespace {

// Decodes the text as UTF-8, or gives nothing if it is not well-formed UTF-8.
std::optional<QString> decodeUtf8(std::string_view text) {
  QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
  QString decoded = decoder.decode(QByteArrayView(text.data(), static_cast<qsizetype>(text.size())));
  if (decoder.hasError()) {
    return std::nullopt;
  }
  return decoded;
}

}  // namespace

QString viewText(std::string_view coreText) {
  if (std::optional<QString> utf8 = decodeUtf8(coreText)) {
    return *std::move(utf8);
  }
  return QString::fromStdString(windows1252ToUtf8(coreText));
}

std::string coreText(const QString& typed) {
  return utf8ToWindows1252(typed.toStdString());
}

}  // namespace quelin::gui
