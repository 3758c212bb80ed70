/*
 * Defines every constant that the header declares, by expanding the header's two text lists again
 * with a macro that emits definitions instead of declarations. Names and texts are therefore
 * written once, and a new entry in a list gets its declaration and its definition together.
 * Including the header here is also what gives these objects external linkage: a namespace-scope
 * const is private to its source file unless an extern declaration comes first. Initialisation
 * runs from top to bottom, so a list may only copy constants defined above it.
 */
#include "common/ZynConstants.h"

// Turns one list entry into one definition: X(kVesk32, "VESK 32") becomes const QString kVesk32 =
// QStringLiteral("VESK 32");. QStringLiteral accepts only a string literal and lays out the
// characters at compile time, so an entry's text can't be another constant or an expression.
#define ZYN_DEFINE_CONSTANT_TEXT(name, text) const QString name = QStringLiteral(text);
// The semicolon is part of the macro, which is why the list entries and these two expansions carry
// none.
ZYN_CONSTANT_TEXTS(ZYN_DEFINE_CONSTANT_TEXT)
ZYN_PRODUCT_NAMES(ZYN_DEFINE_CONSTANT_TEXT)
#undef ZYN_DEFINE_CONSTANT_TEXT

// The lists below are defined after the texts they copy: one unit, so the
// texts are built first.
const QStringList kProcessorTypeList { kMarrick408, kMarrick616, kMarrick616Aes, kOstrel616, kOstrel616Aes,
    kAldren408, kAldren816, kAldren816Aes, kVesk32, kVesk64, kVesk96 };

// The first two texts have no constant in either list, so they are spelled out here. The kVesk
// entries come from the processor types but also match products, because kVesk32 and
// kProduct_VESK_32 hold the same text, "VESK 32".
const QStringList kDevelopmentOnlyProducts { QStringLiteral("HARL-YN/G (GARVEN forward)"),
    QStringLiteral("HARL-YN/G (GARVEN rearward)"), kVesk32, kVesk64, kVesk96, kProduct_VRAK_YK,
    kProduct_Z_YK };

// Keeps the constant's name and drops its text, so the list below copies the strings defined above
// instead of spelling them again. The comma after the last entry is allowed in a braced
// initialiser.
#define ZYN_PRODUCT_LIST_ENTRY(name, text) name,
// The index follows the order of the header's list: "Ilvane 160" is at 0 and "JOR-5C" comes last.
// Inserting an entry in the middle shifts the index of every later name.
const QStringList kProductNameList { ZYN_PRODUCT_NAMES(ZYN_PRODUCT_LIST_ENTRY) };
#undef ZYN_PRODUCT_LIST_ENTRY

// The key is an index and not a rank by frequency: keys 0 to 12 rise from 32 to 5793, but key 13
// holds 400, which lies between the values of keys 4 and 5. QMap iterates by key, so walking the
// map does not give ascending frequencies. QMap::value() returns 0 for a key outside 0 to 13
// unless another default is passed.
const QMap<int, int> kAllPassDefaultFrequencies { { 0, 32 }, { 1, 62 }, { 2, 128 }, { 3, 256 }, { 4, 362 },
    { 5, 512 }, { 6, 724 }, { 7, 1024 }, { 8, 1448 }, { 9, 2048 }, { 10, 2806 }, { 11, 4096 }, { 12, 5793 },
    { 13, 400 } };

// Built from a Qt global colour and fully opaque. It depends on no other constant, so its place in
// this file is free.
const QColor kBlackColor(Qt::black);
// Fully opaque as well, with red, green and blue all at 255.
const QColor kWhiteColor(Qt::white);
