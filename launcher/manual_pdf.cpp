// Renders one user manual from Markdown into PDF, at build time:
//
//   virdal_manual_pdf SOURCE.md DESTINATION.pdf FONT_FAMILY
//
// The PDF's title is the manual's first heading. The text is set in the named font family, which
// must be installed: a manual set in a fallback font without Japanese glyphs would show empty boxes,
// so a missing font fails the build instead. The PDF is written beside its final name and then
// renamed, so an interrupted build never leaves half a manual that looks complete.

#include <QFile>
#include <QFont>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>
#include <QTemporaryDir>
#include <QTextDocument>

#include <cstdio>

namespace {

int Fail(const QString& message) {
  std::fprintf(stderr, "virdal_manual_pdf: %s\n", qPrintable(message));
  return 1;
}

// The text of the first top-level heading ("# ..."); empty when there is none.
QString FirstHeading(const QString& markdown) {
  for (const QString& line : markdown.split(QLatin1Char('\n'))) {
    if (line.startsWith(QStringLiteral("# "))) return line.mid(2).trimmed();
  }
  return {};
}

bool ReadSource(const QString& path, QString& markdown) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return false;
  markdown = QString::fromUtf8(file.readAll());
  return true;
}

// Lays the document out on A4 pages with 20 mm margins and writes it to the path.
bool WritePdf(QTextDocument& document, const QString& path, const QString& title) {
  {
    QPdfWriter writer(path);
    writer.setTitle(title);
    writer.setCreator(QStringLiteral("VIRDAL"));
    writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                     QMarginsF(20, 20, 20, 20), QPageLayout::Millimeter));
    document.print(&writer);
  }
  return QFile(path).size() > 0;
}

}  // namespace

int main(int argc, char* argv[]) {
  // A build tool shows no window; the offscreen platform needs no display.
  qputenv("QT_QPA_PLATFORM", "offscreen");
  // Without a runtime folder Qt would make one in the temporary folder and leave it there; the
  // build's own lasts as long as the tool.
  QTemporaryDir runtime;
  if (qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR") && runtime.isValid())
    qputenv("XDG_RUNTIME_DIR", runtime.path().toLocal8Bit());
  QGuiApplication qt(argc, argv);
  if (argc != 4) return Fail(QStringLiteral("usage: virdal_manual_pdf SOURCE DESTINATION FONT_FAMILY"));
  const QString source = QString::fromLocal8Bit(argv[1]);
  const QString destination = QString::fromLocal8Bit(argv[2]);
  const QString family = QString::fromUtf8(argv[3]);

  if (!QFontDatabase::families().contains(family)) return Fail(QStringLiteral("font not installed: ") + family);
  QString markdown;
  if (!ReadSource(source, markdown)) return Fail(QStringLiteral("cannot read ") + source);

  QTextDocument document;
  document.setDefaultFont(QFont(family, 10));
  document.setMarkdown(markdown);

  const QString partial = destination + QStringLiteral(".part");
  QFile::remove(partial);
  if (!WritePdf(document, partial, FirstHeading(markdown))) return Fail(QStringLiteral("cannot write ") + partial);
  QFile::remove(destination);
  if (!QFile::rename(partial, destination)) return Fail(QStringLiteral("cannot write ") + destination);
  return 0;
}
