/*
 * Turns byte strings into shown text without changing the bytes: valid UTF-8 is decoded as UTF-8,
 * anything else byte by byte through a code page table, and long lines are cut for display. Small
 * helpers build error-box text and the window title and convert paths between Qt and the core.
 */
#include "app/DisplayText.h"

#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>

#include "text/AnsiCodePage.h"

namespace vt::window {

const vt::AnsiCodePageTable& DisplayCodePage() {
  // A function-local static, so the system code page's table is looked up once, on the first call.
  static const vt::AnsiCodePageTable& system = vt::AnsiCodePage(vt::SystemAnsiCodePage());
  return system;
}

QString DisplayText(std::string_view bytes, const vt::AnsiCodePageTable& codePage) {
  // See docs/behaviour.md, "Bytes are never converted".
  QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
  QString text = utf8(QByteArrayView(bytes.data(), static_cast<qsizetype>(bytes.size())));
  // One invalid sequence anywhere sends the whole text through the code page, never a mix of the
  // two.
  if (utf8.hasError()) text = SingleByteText(bytes, codePage);
  // See docs/behaviour.md, "NUL bytes are kept".
  text.replace(QChar(u'\0'), QChar(u'\u2400'));
  return text;
}

QString SingleByteText(std::string_view bytes, const vt::AnsiCodePageTable& codePage) {
  QString text(static_cast<qsizetype>(bytes.size()), Qt::Uninitialized);
  for (size_t i = 0; i < bytes.size(); ++i) {
    text[static_cast<qsizetype>(i)] = QChar(codePage.toUnicode[static_cast<unsigned char>(bytes[i])]);
  }
  return text;
}

QString DisplayLine(std::string_view bytes, const TextDecoder& decoder) {
  // See docs/behaviour.md, "Lines are never cut".
  constexpr size_t kShownBytes = 4096;
  if (bytes.size() <= kShownBytes) return decoder(bytes);
  size_t cut = kShownBytes;
  // Not inside a UTF-8 sequence, so a UTF-8 line still reads as UTF-8.
  while (cut > 0 && (static_cast<unsigned char>(bytes[cut]) & 0xC0) == 0x80) --cut;
  return decoder(bytes.substr(0, cut)) + QChar(u'\u2026');
}

QString ErrorBoxText(std::string_view message) {
  QString text = DisplayText(message);
  // Example: "Cannot open" ends in 'd', so it gets a full stop; a text ending in '.' or '!' does
  // not.
  if (!message.empty() && static_cast<unsigned char>(message.back()) > '.') text += QLatin1Char('.');
  return text;
}

QString ApplicationTitle(const QString& executablePath) {
  const QString name = QFileInfo(executablePath).completeBaseName();
  return name.left(1).toUpper() + name.mid(1).toLower();
}

std::string LocalPath(const QString& fileName) {
#ifdef Q_OS_WIN
  return fileName.toStdString();  // UTF-8, as the core takes paths on Windows
#else
  return QFile::encodeName(fileName).toStdString();
#endif
}

QString QtPath(const std::string& path) {
#ifdef Q_OS_WIN
  return QString::fromStdString(path);
#else
  return QFile::decodeName(QByteArray::fromStdString(path));
#endif
}

}  // namespace vt::window
