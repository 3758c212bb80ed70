// Enciphered file device: format, round trips and the known answer.
#include "common/ZynCryptFile.h"

#include <QCryptographicHash>
#include <QTemporaryDir>
#include <QtTest>

#include <openssl/evp.h>

// Each test uses file names of its own inside the shared m_dir, so no test depends on what another
// one left behind.
class TestCryptFile : public QObject
{
    Q_OBJECT
private slots:
    void knownAnswer();
    void roundTrip_data();
    void roundTrip();
    void twoWritesOneRead();
    void emptyFile();
    void defaultDeviceDoesNotOpen();
    void wrongModeOnOpenFile();

private:
    // Made with the test object and deleted with all its files when that object is destroyed, so a
    // device still open at that point could hinder the clean-up.
    QTemporaryDir m_dir;
};

// With the defaults the first keystream block is AES-256-ECB(IV) with
// key = SHA-256(pw) and IV = first 16 bytes of SHA-256(key || pw).
void TestCryptFile::knownAnswer()
{
    const QByteArray password("machine-key");
    const QByteArray key = QCryptographicHash::hash(password, QCryptographicHash::Sha256);
    const QByteArray iv = QCryptographicHash::hash(key + password, QCryptographicHash::Sha256).left(16);

    // Holds two blocks although one is used: EVP_EncryptUpdate may in general write almost a block
    // more than its input.
    unsigned char expected[32] = {};
    int len = 0;
    EVP_CIPHER_CTX* ctx = EVP_CIPHER_CTX_new();
    QVERIFY(EVP_EncryptInit_ex(
        ctx, EVP_aes_256_ecb(), nullptr, reinterpret_cast<const unsigned char*>(key.constData()), nullptr));
    // Without padding the single 16-byte block is complete after the update, so no
    // EVP_EncryptFinal_ex call is needed to collect a remainder.
    EVP_CIPHER_CTX_set_padding(ctx, 0);
    QVERIFY(
        EVP_EncryptUpdate(ctx, expected, &len, reinterpret_cast<const unsigned char*>(iv.constData()), 16));
    EVP_CIPHER_CTX_free(ctx);
    QCOMPARE(len, 16);

    const QString path = m_dir.filePath("zeros.bin");
    {
        ZynCryptFile file(path, password);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // Enciphering XORs the data with the keystream, so a block of zeros puts the keystream
        // itself into the file, ready to compare with expected.
        const QByteArray zeros(16, '\0');
        QCOMPARE(file.writeData(zeros.constData(), zeros.size()), qint64(16));
        file.close();
    }
    // A plain QFile shows the bytes as stored. Comparing the whole content with 16 bytes also
    // rules out a header, a stored IV or padding.
    QFile raw(path);
    QVERIFY(raw.open(QIODevice::ReadOnly));
    QCOMPARE(raw.readAll(), QByteArray(reinterpret_cast<const char*>(expected), 16));
}

// Most sizes end inside a 16-byte block: 1001 is 62 blocks and 9 bytes, 17 is one block and 1
// byte, 33 is two blocks and 1 byte. Only 64 fills its blocks exactly.
void TestCryptFile::roundTrip_data()
{
    QTest::addColumn<int>("keyLength");
    QTest::addColumn<int>("rounds");
    QTest::addColumn<int>("size");
    QTest::newRow("aes256, 1 round, odd size") << int(ZynCryptFile::AES_256) << 1 << 1001;
    QTest::newRow("aes192, 3 rounds") << int(ZynCryptFile::AES_192) << 3 << 64;
    QTest::newRow("aes128") << int(ZynCryptFile::AES_128) << 1 << 17;
    QTest::newRow("unknown length acts as aes128") << 7 << 1 << 33;
}

void TestCryptFile::roundTrip()
{
    QFETCH(int, keyLength);
    QFETCH(int, rounds);
    QFETCH(int, size);
    QByteArray plain;
    // The multiplier 7 is odd, so the bytes 3, 10, 17 and so on run through all 256 values before
    // the pattern repeats at i = 256.
    for (int i = 0; i < size; ++i)
        plain.append(char(i * 7 + 3));
    const QString path = m_dir.filePath(QStringLiteral("rt-%1-%2-%3").arg(keyLength).arg(rounds).arg(size));
    ZynCryptFile writer(path, "pw");
    writer.setKeyLength(ZynCryptFile::Aes_Key_Length(keyLength));
    writer.setNumRounds(rounds);
    QVERIFY(writer.open(QIODevice::WriteOnly));
    QCOMPARE(writer.writeData(plain.constData(), plain.size()), qint64(size));
    writer.close();
    // The file is as long as the plain text, which leaves no room to record key length or rounds.
    // The reader below must therefore be given the same settings as the writer.
    QCOMPARE(QFileInfo(path).size(), qint64(size));

    QFile raw(path);
    QVERIFY(raw.open(QIODevice::ReadOnly));
    QVERIFY(raw.readAll() != plain);

    ZynCryptFile reader(path, "pw");
    reader.setKeyLength(ZynCryptFile::Aes_Key_Length(keyLength));
    reader.setNumRounds(rounds);
    QVERIFY(reader.open(QIODevice::ReadOnly));
    QCOMPARE(reader.readAll(), plain);

    // A wrong password is not reported: open succeeds and readAll returns data, only different
    // data. The result of open can't be used to check a password.
    ZynCryptFile wrong(path, "other");
    wrong.setKeyLength(ZynCryptFile::Aes_Key_Length(keyLength));
    wrong.setNumRounds(rounds);
    QVERIFY(wrong.open(QIODevice::ReadOnly));
    QVERIFY(wrong.readAll() != plain);
}

void TestCryptFile::twoWritesOneRead()
{
    const QString path = m_dir.filePath("two.bin");
    ZynCryptFile writer(path, "pw");
    QVERIFY(writer.open(QIODevice::WriteOnly));
    QCOMPARE(writer.writeData("hello ", 6), qint64(6));
    // This write starts at byte 6, inside the first block. If it restarted the keystream, the
    // reader, which runs through all 32 bytes in one go, would get wrong text from "world" on.
    QCOMPARE(writer.writeData("world, keystream continues", 26), qint64(26));
    writer.close();
    ZynCryptFile reader(path, "pw");
    QVERIFY(reader.open(QIODevice::ReadOnly));
    QCOMPARE(reader.readAll(), QByteArray("hello world, keystream continues"));
}

void TestCryptFile::emptyFile()
{
    const QString path = m_dir.filePath("empty.bin");
    {
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
    }
    ZynCryptFile reader(path, "pw");
    QVERIFY(reader.open(QIODevice::ReadOnly));
    QVERIFY(reader.readAll().isEmpty());
}

// A device without a file name refuses to open, and writing to it gives -1, the QIODevice error
// value, rather than 0 bytes written.
void TestCryptFile::defaultDeviceDoesNotOpen()
{
    ZynCryptFile file;
    QVERIFY(!file.open(QIODevice::ReadOnly));
    QCOMPARE(file.writeData("x", 1), qint64(-1));
    ZynCryptFile missing(m_dir.filePath("absent.bin"), "pw");
    QVERIFY(!missing.open(QIODevice::ReadOnly));
}

void TestCryptFile::wrongModeOnOpenFile()
{
    const QString path = m_dir.filePath("mode.bin");
    ZynCryptFile file(path, "pw");
    QVERIFY(file.open(QIODevice::WriteOnly));
    // Asking an open device for another mode fails, while asking again for the mode it already has
    // succeeds and leaves it usable.
    QVERIFY(!file.open(QIODevice::ReadOnly));
    QVERIFY(file.open(QIODevice::WriteOnly));
    // A copy shares the file and continues the same keystream.
    ZynCryptFile copy(file);
    // The copy was made from an open device and writes without an open call of its own.
    QCOMPARE(copy.writeData("ab", 2), qint64(2));
    file.close();
}

QTEST_GUILESS_MAIN(TestCryptFile)
#include "tst_cryptfile.moc"
