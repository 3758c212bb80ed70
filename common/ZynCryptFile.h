// A file whose whole content is enciphered with AES in counter mode under a
// key derived from a password. No header: the file is as long as the plain text.
#pragma once

#include "common/ZynCommonExport.h"

#include <QByteArray>
#include <QIODevice>
#include <QString>

#include <memory>

struct evp_cipher_ctx_st;

class ZYNCOMMON_EXPORT ZynCryptFile
{
public:
    // Fixed underlying type: a length read from outside may hold any value
    // (an unknown one acts as AES_128).
    enum Aes_Key_Length : int { AES_128 = 0, AES_192 = 1, AES_256 = 2 };

    ZynCryptFile();
    ZynCryptFile(const QString& path, const QByteArray& password);
    // Enciphers to or from any device (a buffer, a save file); copies share it.
    ZynCryptFile(std::shared_ptr<QIODevice> device, const QByteArray& password);
    ZynCryptFile(const ZynCryptFile& other);
    ZynCryptFile& operator=(const ZynCryptFile& other);
    ~ZynCryptFile();

    void setPassword(const QByteArray& password);
    void setKeyLength(Aes_Key_Length length);
    void setNumRounds(int rounds);

    bool open(QIODevice::OpenMode mode);
    QByteArray readAll();
    // Returns the number of bytes written, -1 when nothing could be written.
    qint64 writeData(const char* data, qint64 count);
    void close();

private:
    bool initialiseCipher();
    qint64 readData(char* destination, qint64 count);
    bool transform(const char* input, char* output, qint64 count);
    void releaseCipher();
    void wipePassword();

    QByteArray m_password;
    Aes_Key_Length m_keyLength = AES_256;
    int m_rounds = 1;
    evp_cipher_ctx_st* m_ctx = nullptr;
    std::shared_ptr<QIODevice> m_file;
};
