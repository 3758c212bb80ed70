// Project templates: enciphered archives built here, deciphered with the
// speaker-data passphrase setting, checked and listed.
#include "common/ZynCryptFile.h"
#include "common/ZynMachineKey.h"
#include "common/ZynUISettings.h"
#include "model/systems/ZynSpeakerDataPassphrase.h"
#include "tests/support/InMemoryZip.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

namespace {
// writeTemplate() enciphers with it by default and gather() puts it into the settings, so both
// ends agree unless a test passes another one.
const QByteArray kPassphrase = "tmplphrase";
// Smallest project part these tests expect to be accepted; the root element counts, as the same
// form with an OTHER root is not listed.
const QByteArray kProject = "<?xml version=\"1.0\"?><TARVEK3D><Project/></TARVEK3D>";

using Entries = ZipEntries;

// `zip` with every recorded checksum set to `crc`.
QByteArray withRecordedCrc(QByteArray zip, quint32 crc)
{
    // Writes the four bytes lowest first, as zip stores numbers: 12345 is 0x3039 and becomes 39 30
    // 00 00.
    const auto put = [&zip, crc](int at) {
        for (int i = 0; i < 4; ++i)
            zip[at + i] = char((crc >> (8 * i)) & 0xff);
    };
    // The checksum stands twice, 14 bytes into an entry's local header and 16 bytes into its
    // central directory record. Both are changed so that the headers agree with each other and
    // just the data disagrees.
    for (int at = zip.indexOf("PK\x03\x04"); at >= 0; at = zip.indexOf("PK\x03\x04", at + 4))
        put(at + 14);
    for (int at = zip.indexOf("PK\x01\x02"); at >= 0; at = zip.indexOf("PK\x01\x02", at + 4))
        put(at + 16);
    return zip;
}
} // namespace

class TestTemplates : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void validTemplatesAreListed();
    void extractionStopsAfterProjectPart();
    void entryOutsideTheFolderIsRefused();
    void hugeOrLyingEntriesAreRefused();
    void staleLongerCopyIsReplaced();
    void removeFromList();

private:
    void writeTemplate(
        const QString& name, const Entries& entries, const QByteArray& passphrase = kPassphrase);
    QStringList gather();
    QTemporaryDir m_templates;
    // Per template file name, the entries written during extraction, in order. A template that
    // wrote nothing has no key, and value() then gives an empty list.
    QMap<QString, QStringList> m_written;
};

void TestTemplates::initTestCase()
{
    ZynMachineKey::setKeyForTesting("template-test-key");
    qunsetenv("ZYN_SPEAKER_DATA_PASSPHRASE");
    QVERIFY(m_templates.isValid());
    // Sink and provider are set once on the class, while init() resets the instance before each
    // test. The tests rely on both outlasting that reset.
    ZynUISettings::setTemplateEntrySinkForTesting(
        [this](const QString& file, const QStringList& written) { m_written.insert(file, written); });
    ZynUISettings::SetTemplatePassphraseProvider(&ZynSpeakerDataPassphrase::Current);
}

void TestTemplates::init()
{
    ZynUISettings::resetInstanceForTesting();
    // Removes the folder itself along with its contents, so it has to be made again before a
    // template can be written.
    QDir(m_templates.path()).removeRecursively();
    QVERIFY(QDir().mkpath(m_templates.path()));
    m_written.clear();
}

void TestTemplates::cleanup()
{
    // Must come before the reset, while the instance that extracted the templates is still the
    // current one.
    ZynUISettings::GetInstance()->RemoveAppTempDirectory();
    ZynUISettings::resetInstanceForTesting();
}

// Packs the entries into a zip in memory and enciphers it into the templates folder. Another
// passphrase gives a file that the one in the settings cannot open.
void TestTemplates::writeTemplate(const QString& name, const Entries& entries, const QByteArray& passphrase)
{
    const QByteArray plain = InMemoryZip(entries);
    QVERIFY(!plain.isEmpty());
    ZynCryptFile file(m_templates.path() + "/" + name, passphrase);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.writeData(plain.constData(), plain.size()), qint64(plain.size()));
    file.close();
}

// The settings file names the passphrase; the program's provider reads it.
QStringList TestTemplates::gather()
{
    ZynUISettings* settings = ZynUISettings::GetInstance();
    settings->setTemplatesPath(m_templates.path());
    const QByteArray xml = "<TARVEK3D><UISettings/><SpeakerDataPassphrase>" + kPassphrase
        + "</SpeakerDataPassphrase></TARVEK3D>";
    // No caller expects this one-item list, so refused settings fail the comparison and show the
    // reason in its output.
    if (!settings->ParseSettingsForTesting(xml))
        return { "settings refused" };
    settings->GatherTemplates();
    return settings->GetTemplateList();
}

void TestTemplates::validTemplatesAreListed()
{
    writeTemplate("Club.tarvek", { { "project.xml", kProject } });
    writeTemplate("arena.tarvek", { { "project.xml", kProject } });
    // The next three each fail for a reason of their own: another root element, text that is no
    // XML, and a foreign passphrase.
    writeTemplate("Other.tarvek", { { "project.xml", "<?xml version=\"1.0\"?><OTHER/>" } });
    writeTemplate("Broken.tarvek", { { "project.xml", "not xml <" } });
    writeTemplate("Foreign.tarvek", { { "project.xml", kProject } }, "otherphrase");
    QFile notTemplate(m_templates.path() + "/notes.txt");
    QVERIFY(notTemplate.open(QIODevice::WriteOnly));
    // By name, case-insensitive; only the valid ones.
    QCOMPARE(gather(), QStringList({ "arena.tarvek", "Club.tarvek" }));
}

void TestTemplates::extractionStopsAfterProjectPart()
{
    // The project part stands in the middle on purpose: the entry before it is written, the one
    // after it is not.
    writeTemplate("Hall.tarvek",
        { { "geometry.xml", "<Geometry/>" }, { "project.xml", kProject }, { "loudspeaker.xml", "<L/>" } });
    QCOMPARE(gather(), QStringList({ "Hall.tarvek" }));
    QCOMPARE(m_written.value("Hall.tarvek"), QStringList({ "geometry.xml", "project.xml" }));
}

// A name that climbs out of the extraction folder writes nothing and fails the template.
void TestTemplates::entryOutsideTheFolderIsRefused()
{
    writeTemplate("Slip.tarvek", { { "../escaped.xml", "<x/>" }, { "project.xml", kProject } });
    // Goes down one folder and up two, so it ends outside although it does not begin with "..".
    writeTemplate("Deep.tarvek", { { "a/../../escaped2.xml", "<x/>" }, { "project.xml", kProject } });
    QCOMPARE(gather(), QStringList());
    const QString temp = ZynUISettings::GetInstance()->getAppTempDir();
    QVERIFY(!QFile::exists(temp + "/escaped.xml"));
    QVERIFY(!QFile::exists(temp + "/escaped2.xml"));
    QVERIFY(m_written.value("Slip.tarvek").isEmpty());
}

// Every start extracts the templates again: an entry larger than the bound
// is refused before a byte of it is written, and one whose bytes do not
// match its recorded checksum fails the template.
void TestTemplates::hugeOrLyingEntriesAreRefused()
{
    // One byte over the bound. The project part behind it is valid, so the size alone is what
    // keeps this template off the list.
    writeTemplate("Huge.tarvek",
        { { "geometry.xml", QByteArray(int(ZynUISettings::MaxTemplateEntryBytes) + 1, ' ') },
            { "project.xml", kProject } });
    // Enciphered by hand below, because writeTemplate() takes entries and would record the right
    // checksum.
    const QByteArray lying = withRecordedCrc(InMemoryZip({ { "project.xml", kProject } }), 12345);
    QVERIFY(!lying.isEmpty());
    ZynCryptFile file(m_templates.path() + "/Lying.tarvek", kPassphrase);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.writeData(lying.constData(), lying.size()), qint64(lying.size()));
    file.close();
    // A good template among the bad ones shows that a refusal does not end the listing.
    writeTemplate("Club.tarvek", { { "project.xml", kProject } });

    QCOMPARE(gather(), QStringList({ "Club.tarvek" }));
    QVERIFY(m_written.value("Huge.tarvek").isEmpty());
    // The mismatch shows once the bytes have been read, so the part is written and the template
    // fails afterwards.
    QCOMPARE(m_written.value("Lying.tarvek"), QStringList({ "project.xml" }));
}

void TestTemplates::staleLongerCopyIsReplaced()
{
    writeTemplate("Club.tarvek", { { "project.xml", kProject } });
    ZynUISettings* settings = ZynUISettings::GetInstance();
    QVERIFY(QDir().mkpath(settings->getTemporaryTemplatesPath()));
    QFile stale(settings->getTemporaryTemplatesPath() + "Club.tarvek");
    QVERIFY(stale.open(QIODevice::WriteOnly));
    // 65536 bytes, far longer than the real archive. If the new copy merely overwrote the
    // beginning, a tail of x would follow the archive.
    stale.write(QByteArray(1 << 16, 'x'));
    stale.close();
    QCOMPARE(gather(), QStringList({ "Club.tarvek" }));
}

void TestTemplates::removeFromList()
{
    writeTemplate("Club.tarvek", { { "project.xml", kProject } });
    writeTemplate("Hall.tarvek", { { "project.xml", kProject } });
    QCOMPARE(gather().size(), 2);
    // The folder in this path is not the test's templates folder, so the entry is matched by its
    // file name.
    ZynUISettings::GetInstance()->RemoveTemplatesFromRecentList("/opt/tarvek/Templates/Club.tarvek");
    QCOMPARE(ZynUISettings::GetInstance()->GetTemplateList(), QStringList({ "Hall.tarvek" }));
}

// Creates a QCoreApplication, so these tests need no display.
QTEST_GUILESS_MAIN(TestTemplates)
#include "tst_templates.moc"
