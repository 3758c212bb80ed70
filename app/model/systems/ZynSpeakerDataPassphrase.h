// The passphrase that enciphers the distributed speaker-data files.
#pragma once

#include <QByteArray>

namespace ZynSpeakerDataPassphrase {
// The value this build was configured with; the built-in meshes use it.
QByteArray BuildValue();
// The value in force: the environment variable ZYN_SPEAKER_DATA_PASSPHRASE,
// else the "SpeakerDataPassphrase" setting, else the build value.
// Never log or show it.
QByteArray Current();
} // namespace ZynSpeakerDataPassphrase
