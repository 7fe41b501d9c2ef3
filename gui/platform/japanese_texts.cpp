/*
 * Puts Japanese wording on dialogs from Qt's translation, which button texts look up at each call
 * and which must therefore be installed first, and from a built-in table where that lookup finds
 * nothing.
 */
#include "gui/platform/japanese_texts.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace virdal {

namespace {

struct ButtonText {
  QMessageBox::StandardButton button;
  const char* source;  // as Qt writes it before translation
  const char* own;
};

constexpr ButtonText kButtonTexts[] = {
    {QMessageBox::Ok, "OK", "OK"},
    {QMessageBox::Cancel, "Cancel", "キャンセル"},
    {QMessageBox::Yes, "&Yes", "はい(&Y)"},
    {QMessageBox::No, "&No", "いいえ(&N)"},
    {QMessageBox::Abort, "Abort", "中止"},
    {QMessageBox::Retry, "Retry", "再試行"},
    {QMessageBox::Ignore, "Ignore", "無視"},
};

}  // namespace

bool InstallJapaneseTexts(QCoreApplication& qt) {
  // The application owns the translator, which has to outlive the lookups made through it; one
  // that fails to load or install is deleted at once.
  auto* translator = new QTranslator(&qt);
  if (translator->load(QLocale(QLocale::Japanese, QLocale::Japan), QStringLiteral("qtbase"), QStringLiteral("_"),
                       QLibraryInfo::path(QLibraryInfo::TranslationsPath)) &&
      QCoreApplication::installTranslator(translator))
    return true;
  delete translator;
  return false;
}

std::string OverwriteQuestion(const QString& file_name) {
  return file_name.toStdString() + " は既に存在します。\n上書きしますか?";
}

QString StandardButtonText(QMessageBox::StandardButton button) {
  for (const ButtonText& text : kButtonTexts) {
    if (text.button != button) continue;
    // translate() hands back its source text when no translator knows it, so an unchanged "Cancel"
    // becomes "キャンセル".
    const QString translated = QCoreApplication::translate("QPlatformTheme", text.source);
    return translated != QLatin1String(text.source) ? translated : QString::fromUtf8(text.own);
  }
  // A button outside the table gets a null string.
  return {};
}

}  // namespace virdal
