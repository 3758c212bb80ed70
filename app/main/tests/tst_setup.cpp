// Program start-up services: the folders a crashed run left behind, the
// locale and the application style with its colour table, as the running
// program gets them.
#include "../../../common/tests/AbandonedLock.h"
#include "common/ZynLockedTemporaryDir.h"
#include "common/ZynMachineKey.h"
#include "common/ZynUISettings.h"
#include "main/ZynApplicationSetup.h"
#include "model/project/ZynProject.h"
#include "style/ZynStyle.h"

#include <QApplication>
#include <QDir>
#include <QLocale>
#include <QtTest>

class TestSetup : public QObject
{
    Q_OBJECT
private slots:
    void foldersOfEndedRunsAreRemoved();
    void styleAndLocale();
};

// Start-up removes the folders that a crashed run left behind, and only those.
void TestSetup::foldersOfEndedRunsAreRemoved()
{
    ZynMachineKey::setKeyForTesting("test");
    ZynUISettings* settings = ZynUISettings::GetInstance();
    const QDir projects(settings->getAppDataLocalDir() + "/Projects");
    const QDir temp(QDir::tempPath());
    // What a crashed run leaves: a working folder, its temp folder and a
    // deciphered mesh, each with the lock its process never released.
    QStringList crashed;
    for (const QString& path :
        { projects.filePath("Ab12Cd"), temp.filePath(QCoreApplication::applicationName() + "-Zz99Yy"),
            temp.filePath("zyn-speaker-Q1w2E3") }) {
        QVERIFY(QDir().mkpath(path));
        QFile data(path + "/speakerFile-123456");
        QVERIFY(data.open(QIODevice::WriteOnly));
        QVERIFY(AbandonLock(path + "/" + ZynLockedTemporaryDir::LockFileName()));
        crashed << path;
    }
    const QString unlocked = projects.filePath("NoLock");
    QVERIFY(QDir().mkpath(unlocked));
    ZynProject open(nullptr); // this run's working folder
    QVERIFY(
        QFileInfo(QDir(open.GetTemporaryFolder()).filePath(ZynLockedTemporaryDir::LockFileName())).isFile());
    QVERIFY(
        QFileInfo(QDir(settings->getAppTempDir()).filePath(ZynLockedTemporaryDir::LockFileName())).isFile());

    ZynApplicationSetup::RemoveFoldersOfEndedRuns();
    for (const QString& path : crashed)
        QVERIFY2(!QFileInfo::exists(path), qPrintable(path));
    QVERIFY(QFileInfo(unlocked).isDir());
    QVERIFY(QFileInfo(open.GetTemporaryFolder()).isDir());
    QVERIFY(QFileInfo(settings->getAppTempDir()).isDir());
}

void TestSetup::styleAndLocale()
{
    ZynApplicationSetup::InitializeServices();
    // Under the application style sheet the style is the base of the sheet's style.
    QVERIFY(QApplication::style()->findChild<ZynStyle*>() || qobject_cast<ZynStyle*>(QApplication::style()));
    QCOMPARE("Text"_color, QColor("#dedede"));
    QVERIFY(!QApplication::style()->standardIcon(QStyle::SP_MessageBoxWarning).isNull());
    QCOMPARE(QLocale().language(), QLocale::English);
    QCOMPARE(QLocale().country(), QLocale::UnitedStates);
    QVERIFY(QLocale().numberOptions() & QLocale::RejectGroupSeparator);
    ZynApplicationSetup::ShutdownServices();
}

QTEST_MAIN(TestSetup)
#include "tst_setup.moc"
