/*
 * Holds the product names and file keys that are available before any catalog is read.
 * ZynProductNames copies the first two tables into its registry and then adds catalog entries only
 * where a name or key is still absent, so an entry here wins over the catalog. Each table is built
 * on the first call and handed out by reference, which stays valid until the program ends.
 */
#include "model/systems/ZynProductTables.h"

namespace ZynProductTables {

const QStringList& FixedProductNames()
{
    // The order here becomes the order of the registry. Names are compared exactly, so "420SUBRA"
    // and "420-SUBRA" are two entries. A name needs no file key: "Z-YK" has none, and
    // GetModelPaths() gives it the default object unless the catalog supplies a key. The same
    // holds for "530-SUBRA front facing (Ground Stack)", which the facing variants do not cover,
    // whereas "530-SUBRA front facing" takes over the path of "530-SUBRA".
    static const QStringList names = {
        "VRAK-Wendral", "Wendral-L", "Wendral-W", "860-SUBRA", "Microphone", "RERO-ZODORAV", "TAMSIN",
        "TAMSIN-M80", "NYST-TAMSIN", "HARL-TAMSIN-Forward", "Sorrel", "DOLK-Sorrel/PELTO", "PELTO", "KTR-1P",
        "KTR-2P", "KTW-1P", "KTW-2P", "WF-1P", "QUILL-M", "DOLK-QUILL-M/BRASK", "DOLK-QUILL-M/VERRO",
        "BRASK-M", "BRASK-W", "DOLK-BRASK/TAMSIN", "VERRO", "BRASK-W15B", "BRASK-WDF", "420SUBRA", "240-KRV",
        "250-KRV", "280-KRV", "530-SUBRA", "BRASK-WXT", "KTS-1P (50 x 80)",
        "KTS-1P (50 deg H x 80 deg V, Hark MP, 12 inches)", "KTS-1P (80 x 50)", "KTS-1XP (50 x 80)",
        "KTS-1XP (80 x 50)", "KTSmini (50 x 80)", "KTSmini (80 x 50)", "KTSmini-XP (50 x 80)",
        "KTSmini-XP (80 x 50)", "VRAK-BRASK-Forward", "530-SUBRA front facing (Ground Stack)",
        "530-SUBRA rear facing (Ground Stack)", "970-SUBRA front facing (Ground Stack)",
        "970-SUBRA rear facing (Ground Stack)", "DOLK-Sorrel/PELTO (Ground Stack)", "HARL-VERRO (Ground Stack)",
        "250-KRV (Ground Stack)", "DOLK-VERRO/Sorrel (Ground Stack)", "420-SUBRA", "HARL-TAMSIN-420 (420 forward)",
        "HARL-TAMSIN-420 (420 rearward)", "HARL-TAMSIN (Ground Stack)", "HARL-YK (inverted)", "DOLK-VERRO/Sorrel",
        "HARL-Sorrel forward", "HARL-Sorrel rearward", "420-SUBRA-OLD", "VRAK-QUILL-Forward",
        "HARL-Sorrel (Ground Stack, 0 deg Position)", "VRAK-QUILL-Rearward", "VRAK-BRASK-Rearward",
        "HARL-TAMSIN-Rearward", "HARL-Sorrel (Ground Stack, -5 deg Position)", "HARL-VERRO (VERRO forward)",
        "HARL-VERRO (VERRO forward) with HARLPX-VERRO", "HARL-VERRO (VERRO rearward)",
        "HARL-VERRO (VERRO rearward) with HARLPX-VERRO", "VRAK-970", "970-SUBRA front facing",
        "970-SUBRA rear facing", "VRAK-280", "VRAK-530", "530-SUBRA front facing", "530-SUBRA rear facing",
        "MAXSUBRA front facing", "MAXSUBRA rear facing", "HARL-PELTO forward", "HARL-PELTO rearward", "CADDO",
        "HARL-PELTO (TOVA-310-310 forward)", "HARL-PELTO (TOVA-310-310 rearward)", "310-SUBRA",
        "310-SUBRA front facing", "310-SUBRA front facing (CADDO Forward)", "HARL-PELTO (Ground Stack)",
        "420-SUBRA front facing (TAMSIN forward)", "420-SUBRA front facing", "420-SUBRA rear facing",
        "310-SUBRA rear facing", "VESK 32", "VESK 64", "VESK 96", "HARL-PELTO (310 forward)",
        "HARL-PELTO (310 rearward)", "310-SUBRA front facing, middle slot",
        "310-SUBRA front facing, middle slot (CADDO forward)", "310-SUBRA rear facing, middle slot",
        "PYRRA-K7 (110 x 50)", "PYRRA-K7 (50 x 110)", "PYRRA-K9 (70 x 50)", "PYRRA-K9 (50 x 70)", "KTW-D1",
        "KTW-D2", "KTW-D3", "GROL50-K7", "GROL70-K7", "FENK-K7", "HARL-RUNDEL-Forward", "HARL-RUNDEL-Rearward",
        "RUNDEL-L", "RUNDEL-M", "RUNDEL-W", "VRAK-YK", "Z-YK",
    };
    return names;
}

const QVector<QPair<QString, QString>>& FixedFileKeys()
{
    // Each key is a file stem and leads to one product name. Lower-casing the name does not always
    // give the key: "RUNDEL-L" has "rundell", "KTS-1P (50 x 80)" has "kts-1p_50x80", and
    // "DOLK-QUILL-M/BRASK" has "dolk-quill-brask". Some names, such as "HARL-TAMSIN", are not in
    // FixedProductNames(); they name a file that several products use. The registry puts the pairs
    // into a sorted map, so a key entered twice would keep its later name, and a name entered
    // under two keys would get its model path from the key that sorts first.
    static const QVector<QPair<QString, QString>> keys = {
        { "vrak-wendral", "VRAK-Wendral" },
        { "wendral-l", "Wendral-L" },
        { "wendral-w", "Wendral-W" },
        { "860-subra", "860-SUBRA" },
        { "240-krv", "240-KRV" },
        { "250-krv", "250-KRV" },
        { "280-krv", "280-KRV" },
        { "530-subra", "530-SUBRA" },
        { "970-subra", "970-SUBRA" },
        { "310-subra", "310-SUBRA" },
        { "420-subra", "420-SUBRA" },
        { "vesk-32", "VESK 32" },
        { "vesk-64", "VESK 64" },
        { "vesk-96", "VESK 96" },
        { "wf-1p", "WF-1P" },
        { "quill-m", "QUILL-M" },
        { "tamsin", "TAMSIN" },
        { "tamsin-m80", "TAMSIN-M80" },
        { "caddo", "CADDO" },
        { "brask-m", "BRASK-M" },
        { "brask-w", "BRASK-W" },
        { "brask-wxt", "BRASK-WXT" },
        { "sorrel", "Sorrel" },
        { "harl-tamsin", "HARL-TAMSIN" },
        { "harl-sorrel", "HARL-Sorrel" },
        { "harl-verro-harlpx-verro", "HARL-VERRO with HARLPX-VERRO" },
        { "harl-verro", "HARL-VERRO" },
        { "harl-pelto", "HARL-PELTO" },
        { "verro", "VERRO" },
        { "pelto", "PELTO" },
        { "dolk-quill-brask", "DOLK-QUILL-M/BRASK" },
        { "dolk-quill-verro", "DOLK-QUILL-M/VERRO" },
        { "dolk-brask-tamsin", "DOLK-BRASK/TAMSIN" },
        { "vrak-280", "VRAK-280" },
        { "vrak-530", "VRAK-530" },
        { "vrak-970", "VRAK-970" },
        { "vrak-quill", "VRAK-QUILL" },
        { "vrak-brask", "VRAK-BRASK" },
        { "rero-zodorav", "RERO-ZODORAV" },
        { "pyrra-k7_110x50", "PYRRA-K7 (110 x 50)" },
        { "pyrra-k7_50x110", "PYRRA-K7 (50 x 110)" },
        { "pyrra-k9_70x50", "PYRRA-K9 (70 x 50)" },
        { "pyrra-k9_50x70", "PYRRA-K9 (50 x 70)" },
        { "ktr-1p", "KTR-1P" },
        { "ktr-2p", "KTR-2P" },
        { "kts-1p_50x80", "KTS-1P (50 x 80)" },
        { "kts-1p_80x50", "KTS-1P (80 x 50)" },
        { "ktsmini_50x80", "KTSmini (50 x 80)" },
        { "ktw-1p", "KTW-1P" },
        { "ktw-2p", "KTW-2P" },
        { "kts-1xp_50x80", "KTS-1XP (50 x 80)" },
        { "kts-1xp_80x50", "KTS-1XP (80 x 50)" },
        { "ktsmini-xp_50x80", "KTSmini-XP (50 x 80)" },
        { "ktsmini-xp_80x50", "KTSmini-XP (80 x 50)" },
        { "ktw-d1", "KTW-D1" },
        { "ktw-d2", "KTW-D2" },
        { "ktw-d3", "KTW-D3" },
        { "grol50-k7", "GROL50-K7" },
        { "grol70-k7", "GROL70-K7" },
        { "fenk-k7", "FENK-K7" },
        { "harl-yng", "HARLYNG_GARVEN" },
        { "rundell", "RUNDEL-L" },
        { "rundelm", "RUNDEL-M" },
        { "rundelw", "RUNDEL-W" },
    };
    return keys;
}

const QStringList& SharedFileKeys()
{
    // Contains the nine keys that the shared-model table in ZynProductNames.cpp uses, plus
    // "harl-yng" and "sorrel". The two lists are not linked in code, so a new shared key has to be
    // entered in both. "vrak-rundel" and "vrak-yk" have no entry in FixedFileKeys(), so their
    // stems get a product name only if the catalog brings one.
    static const QStringList keys = { "harl-tamsin", "harl-sorrel", "harl-verro", "harl-verro-harlpx-verro",
                                      "harl-pelto",  "vrak-quill",  "vrak-brask", "vrak-rundel",
                                      "vrak-yk",     "harl-yng",    "sorrel" };
    return keys;
}

} // namespace ZynProductTables
