/*
 * Picks the speaker-data passphrase from the first source that is not empty: environment, then
 * settings, then the build's default.
 */
#include "model/systems/ZynSpeakerDataPassphrase.h"

#include "common/ZynUISettings.h"

#include <QtGlobal>

#ifndef ZYN_SPEAKER_DATA_PASSPHRASE_DEFAULT
#error "ZYN_SPEAKER_DATA_PASSPHRASE_DEFAULT must come from the build"
#endif

namespace ZynSpeakerDataPassphrase {

QByteArray BuildValue()
{
    // QByteArrayLiteral needs a string literal, so the build must define the macro with its
    // quotes.
    return QByteArrayLiteral(ZYN_SPEAKER_DATA_PASSPHRASE_DEFAULT);
}

QByteArray Current()
{
    // A variable that is set but empty counts as unset.
    const QByteArray fromEnvironment = qgetenv("ZYN_SPEAKER_DATA_PASSPHRASE");
    if (!fromEnvironment.isEmpty())
        return fromEnvironment;
    const QByteArray fromSettings = ZynUISettings::GetInstance()->GetSpeakerDataPassphrase();
    if (!fromSettings.isEmpty())
        return fromSettings;
    return BuildValue();
}

} // namespace ZynSpeakerDataPassphrase
