#include "common/ZynCryptFile.h"

#include <QFile>

#include <openssl/evp.h>

#include <algorithm>
#include <cstring>
#include <limits>

namespace {
const EVP_CIPHER* cipherFor(ZynCryptFile::Aes_Key_Length length)
{
    switch (length) {
    case ZynCryptFile::AES_192:
        return EVP_aes_192_ctr();
    case ZynCryptFile::AES_256:
        return EVP_aes_256_ctr();
    default:
        return EVP_aes_128_ctr();
    }
}

// EVP_EncryptUpdate takes an int length.
constexpr qint64 kMaxPiece = std::numeric_limits<int>::max();
} // namespace

ZynCryptFile::ZynCryptFile() = default;

ZynCryptFile::ZynCryptFile(const QString& path, const QByteArray& password)
    : m_password(password)
    , m_file(std::make_shared<QFile>(path))
{ }

ZynCryptFile::ZynCryptFile(std::shared_ptr<QIODevice> device, const QByteArray& password)
    : m_password(password)
    , m_file(std::move(device))
{ }

ZynCryptFile::ZynCryptFile(const ZynCryptFile& other)
    : m_password(other.m_password)
    , m_keyLength(other.m_keyLength)
    , m_rounds(other.m_rounds)
    , m_file(other.m_file)
{
    if (other.m_ctx) {
        m_ctx = EVP_CIPHER_CTX_new();
        if (m_ctx && EVP_CIPHER_CTX_copy(m_ctx, other.m_ctx) != 1)
            releaseCipher();
    }
}

ZynCryptFile& ZynCryptFile::operator=(const ZynCryptFile& other)
{
    if (this == &other)
        return *this;
    ZynCryptFile copy(other);
    wipePassword();
    releaseCipher();
    m_password = copy.m_password;
    m_keyLength = copy.m_keyLength;
    m_rounds = copy.m_rounds;
    m_file = copy.m_file;
    std::swap(m_ctx, copy.m_ctx);
    return *this;
}

ZynCryptFile::~ZynCryptFile()
{
    releaseCipher();
    wipePassword();
}

void ZynCryptFile::wipePassword()
{
    if (!m_password.isEmpty() && !m_password.isDetached()) {
        m_password = QByteArray();
        return;
    }
    if (!m_password.isEmpty())
        std::memset(m_password.data(), 0, static_cast<size_t>(m_password.size()));
    m_password = QByteArray();
}

void ZynCryptFile::setPassword(const QByteArray& password)
{
    wipePassword();
    m_password = password;
}

void ZynCryptFile::setKeyLength(Aes_Key_Length length)
{
    m_keyLength = length;
}

void ZynCryptFile::setNumRounds(int rounds)
{
    m_rounds = rounds;
}

bool ZynCryptFile::open(QIODevice::OpenMode mode)
{
    if (!m_file)
        return false;
    if (m_file->isOpen()) {
        if (m_file->openMode() != mode)
            return false;
    } else if (!m_file->open(mode)) {
        return false;
    }
    return initialiseCipher();
}

bool ZynCryptFile::initialiseCipher()
{
    releaseCipher();
    const EVP_CIPHER* cipher = cipherFor(m_keyLength);
    unsigned char key[EVP_MAX_KEY_LENGTH];
    unsigned char iv[EVP_MAX_IV_LENGTH];
    const int keyLength = EVP_BytesToKey(cipher, EVP_sha256(), nullptr,
        reinterpret_cast<const unsigned char*>(m_password.constData()), m_password.size(), m_rounds, key, iv);
    bool ok = keyLength == EVP_CIPHER_key_length(cipher);
    if (ok) {
        m_ctx = EVP_CIPHER_CTX_new();
        ok = m_ctx && EVP_EncryptInit_ex(m_ctx, cipher, nullptr, key, iv) == 1;
    }
    OPENSSL_cleanse(key, sizeof key);
    OPENSSL_cleanse(iv, sizeof iv);
    if (!ok)
        releaseCipher();
    return ok;
}

void ZynCryptFile::releaseCipher()
{
    if (m_ctx) {
        EVP_CIPHER_CTX_free(m_ctx);
        m_ctx = nullptr;
    }
}

bool ZynCryptFile::transform(const char* input, char* output, qint64 count)
{
    if (!m_ctx)
        return false;
    qint64 done = 0;
    while (done < count) {
        const int piece = static_cast<int>(std::min(count - done, kMaxPiece));
        int produced = 0;
        if (EVP_EncryptUpdate(m_ctx, reinterpret_cast<unsigned char*>(output + done), &produced,
                reinterpret_cast<const unsigned char*>(input + done), piece)
                != 1
            || produced != piece)
            return false;
        done += piece;
    }
    return true;
}

qint64 ZynCryptFile::readData(char* destination, qint64 count)
{
    if (!m_file || !m_ctx || count <= 0)
        return 0;
    QByteArray buffer;
    buffer.resize(static_cast<int>(count));
    qint64 got = 0;
    while (got < count) {
        const qint64 n = m_file->read(buffer.data() + got, count - got);
        if (n <= 0)
            break;
        got += n;
    }
    if (got > 0 && !transform(buffer.constData(), destination, got))
        got = 0;
    OPENSSL_cleanse(buffer.data(), static_cast<size_t>(buffer.size()));
    return got;
}

QByteArray ZynCryptFile::readAll()
{
    if (!m_file || !m_file->isOpen())
        return QByteArray();
    const qint64 size = m_file->size() - m_file->pos();
    if (size <= 0 || size > std::numeric_limits<int>::max())
        return QByteArray();
    QByteArray plain;
    plain.resize(static_cast<int>(size));
    const qint64 got = readData(plain.data(), size);
    plain.resize(static_cast<int>(got));
    return plain;
}

qint64 ZynCryptFile::writeData(const char* data, qint64 count)
{
    if (!m_file || !m_ctx || count < 0 || count > std::numeric_limits<int>::max())
        return -1;
    if (count == 0)
        return 0;
    QByteArray cipherText;
    cipherText.resize(static_cast<int>(count));
    if (!transform(data, cipherText.data(), count))
        return -1;
    return m_file->write(cipherText);
}

void ZynCryptFile::close()
{
    releaseCipher();
    if (m_file && m_file->isOpen())
        m_file->close();
}
