#include "desktop_identity_test.h"

#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QIcon>
#include <QPixmap>
#include <QTest>
#include <QTextStream>

#include "gui/desktop_identity.h"

namespace quelin::gui::test {

namespace {

// The value of KEY in the launcher entry's [Desktop Entry] group.
QString desktopEntryValue(const QString& key) {
  QFile file(QStringLiteral(QUELIN_DESKTOP_FILE));
  if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
    return {};
  }
  QTextStream in(&file);
  bool inMainGroup = false;
  while (!in.atEnd()) {
    const QString line = in.readLine().trimmed();
    if (line.startsWith(QLatin1Char('['))) {
      inMainGroup = line == QStringLiteral("[Desktop Entry]");
    } else if (inMainGroup && line.startsWith(key + QLatin1Char('='))) {
      return line.mid(key.size() + 1);
    }
  }
  return {};
}

QString desktopFileId() {
  return QFileInfo(QStringLiteral(QUELIN_DESKTOP_FILE)).completeBaseName();
}

}  // namespace

void DesktopIdentityTest::initTestCase() {
  QVERIFY2(QFile::exists(QStringLiteral(QUELIN_DESKTOP_FILE)), QUELIN_DESKTOP_FILE);
  applyDesktopIdentity(*qGuiApp);
}

void DesktopIdentityTest::namesMatchTheLauncherEntry_data() {
  QTest::addColumn<QString>("what");
  QTest::addColumn<QString>("fromProgram");
  QTest::addColumn<QString>("fromLauncher");
  // WM_CLASS on X11 is the application name; the dock matches it against StartupWMClass.
  QTest::newRow("WM_CLASS") << "StartupWMClass" << QGuiApplication::applicationName()
                            << desktopEntryValue(QStringLiteral("StartupWMClass"));
  // The Wayland app id is the desktop file name, which is also the icon's name.
  QTest::newRow("app id") << "desktop file" << QGuiApplication::desktopFileName() << desktopFileId();
  QTest::newRow("icon") << "Icon" << QGuiApplication::desktopFileName() << desktopEntryValue(QStringLiteral("Icon"));
  QTest::newRow("Exec") << "Exec" << QStringLiteral("quelin-center") << desktopEntryValue(QStringLiteral("Exec"));
}

void DesktopIdentityTest::namesMatchTheLauncherEntry() {
  QFETCH(QString, what);
  QFETCH(QString, fromProgram);
  QFETCH(QString, fromLauncher);
  QVERIFY2(!fromProgram.isEmpty(), qPrintable(what));
  QCOMPARE(fromProgram, fromLauncher);
}

void DesktopIdentityTest::windowIconHasEverySize_data() {
  QTest::addColumn<int>("size");
  for (const int size : {16, 32, 48, 64, 128, 256}) {
    QTest::addRow("%dx%d", size, size) << size;
  }
}

void DesktopIdentityTest::windowIconHasEverySize() {
  QFETCH(int, size);
  const QIcon icon = QGuiApplication::windowIcon();
  QVERIFY(icon.availableSizes().contains(QSize(size, size)));
  // The picture at that size is the PNG of that size, not a scaled neighbour or nothing.
  const QPixmap picture = icon.pixmap(QSize(size, size), 1.0);
  QVERIFY(!picture.isNull());
  QCOMPARE(picture.size(), QSize(size, size));
}

}  // namespace quelin::gui::test
