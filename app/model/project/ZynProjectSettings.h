// Settings of one project: units, environment, SPL display, measurement view
// and appearance. Field names are the keys of the project file.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// The member initialisers are the full set of defaults, so a default-constructed object has no
// unset field. A field renamed here no longer matches the key in project files already written.
struct ZynProjectSettings
{
    QString distanceUnit = QStringLiteral("Meters");
    QString temperatureUnit = QStringLiteral("Celcius");
    QString weightUnit = QStringLiteral("Kilograms");
    QString pressureUnit = QStringLiteral("Millibars");
    // The number defaults fit the default unit texts: 20 goes with Celcius, 1013.25 with
    // Millibars. Assigning a unit text converts nothing in this struct, so whoever changes a unit
    // must convert the number too.
    float temperature = 20.0f; // in the current temperature unit
    float pressure = 1013.25f; // in the current pressure unit
    float relativeHumidity = 50.0f;
    double alt800Value = 800.0; // in the current distance unit
    double alt2200Value = 2200.0; // in the current distance unit
    int altitude = 0;
    bool useAirAttenuation = true;
    int SplorAtt = 0;
    float splMaxValue = 110.0f;
    float splRange = 42.0f;
    int colorPalette = 0;
    float attenuationRange = 12.0f;
    bool SPLMaxValueAuto = true;
    bool SPLRangeAuto = true;
    bool AttenuationRangeAuto = true;
    // Separate copies in double that start at the same 42 and 110 as splRange and splMaxValue;
    // assigning one pair does not alter the other.
    double appliedSplRange = 42.0;
    double appliedSplMax = 110.0;
    QString verticalAxisRange = QStringLiteral("90 dB");
    QString verticalAxisResolution = QStringLiteral("10");
    QString horizontalAxisRange = QStringLiteral("Full Range");
    QString ifftWindowSize = QStringLiteral("140 ms");
    QString headroomMaxSPL = QStringLiteral("Auto");
    bool enableWindowCentering = true;
    int windowCenterRange = 45;
    int voltageConsumed = 2;
    bool atmosCorrResponse = true;
    bool useDithering = true;
    QString ditherPercent = QStringLiteral("0");
    // Hex colour texts of six digits, without a leading hash sign. The order matters to code that
    // picks a colour by index.
    QStringList headroomColours { QStringLiteral("FF5800"), QStringLiteral("FF0000"),
        QStringLiteral("008200"), QStringLiteral("9B3E9B"), QStringLiteral("4C6CD1"),
        QStringLiteral("D9A6D1"), QStringLiteral("E6D282") };
    int dxfUnits = 2;
    int viewProjection = 1;
    int geometryRepresentation = 0;
    // Given to a re-created loudspeaker system and to a re-created system group that contains a
    // system object; such a group without one gets geometryRepresentation.
    int objectRepresentation = 1;
    int COGExtentionSetting = 1;
    int applicationMode = 2; // 0 development, 1 in-house, 2 public
    int meshType = 0;
    bool centreLinesVisible = false;
    bool exportOverlayLines = false;
    bool beamLinesVisible = true;
    bool frontRPmarkerVisible = false;
    bool rearRPmarkerVisible = false;
    bool showLayerColour = true;
    bool showCentreLineColour = true;
    bool showListeningSurface = true;
    bool showAnnotations = false;
    unsigned char cameraPoint = 0;
    bool baseRPmarkerVisible = false;
    bool cogLineVisible = false;
    bool enableReflectiveProperty = false;
    QList<bool> groundPlaneVisibility { false, false, false, false };
    int groundPlaneRow = 0;
    double sizeOfTriangle = 0.4;
    double opacity = 1.0;
    bool backgroundMode = true;
    bool showSplValues = false;
};
