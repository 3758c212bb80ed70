// Read-only values shared by the program, ZynCommon and ZynWidgets: texts
// that several components must spell identically, small tables, two colours
// and the product names by which every loudspeaker model, rigging accessory
// and cinema-screen variant is recognised. Each is defined once in ZynCommon
// and built when the library loads, before any user runs; nothing writes them.
#pragma once

#include "common/ZynCommonExport.h"

#include <QColor>
#include <QMap>
#include <QString>
#include <QStringList>

// Shared texts: X(constant, text).
#define ZYN_CONSTANT_TEXTS(X)                                                                                \
    /* Measurement viewer: traces, panes, graphs and axis titles */                                          \
    X(kLiveTrace, "Live Trace")                                                                              \
    X(kHeadRoomTrace, "HeadRoom Trace")                                                                      \
    X(kResultPane, "Result")                                                                                 \
    X(kRoomPane, "Room")                                                                                     \
    X(kPhasePane, "Phase")                                                                                   \
    X(kImpulsePane, "Impulse")                                                                               \
    X(kResultAmplitude, "Result Amplitude")                                                                  \
    X(kResultPhase, "Result Phase")                                                                          \
    X(kRoomAmplitude, "Room Amplitude")                                                                      \
    X(kRoomPhase, "Room Phase")                                                                              \
    X(kRoomProcessorAmplitude, "Room + Processor Amplitude")                                                 \
    X(kRoomProcessorPhase, "Room + Processor Phase")                                                         \
    X(kProcessorAmplitude, "Processor Amplitude")                                                            \
    X(kProcessorPhase, "Processor Phase")                                                                    \
    X(kIFFT, "IFFT")                                                                                         \
    X(kGainAxisTitle, "Gain (dB)")                                                                           \
    X(kFrequencyAxisTitle, "Frequency (Hz)")                                                                 \
    X(kTimeAxisTitle, "Time (ms)")                                                                           \
    X(kPhaseAxisTitle, "Phase (deg)")                                                                        \
    X(kNormalizedAmplitudeAxisTitle, "Amplitude (Normalized)")                                               \
    X(kSplPinkNoiseAxisTitle, "SPL (dBSPL - Pink Noise)")                                                    \
    X(kSplRNoiseAxisTitle, "SPL (dBSPL - R-Noise)")                                                          \
    X(kSplMusicNoiseAxisTitle, "SPL (dBSPL - Music-Noise)")                                                  \
    X(kPinkNoise, "Pink Noise - dB(V)")                                                                      \
    X(kRNoise, "R-Noise - dB")                                                                               \
    X(kMusicNoise, "Music-Noise - dB")                                                                       \
    X(kPeakSpectrum, "PeakSpectrum")                                                                         \
    X(kPeakSpectrumMax, "PeakSpectrum_Max")                                                                  \
    X(kRmsSpectrum, "RMSSpectrum")                                                                           \
    X(kRmsSpectrumMax, "RMSSpectrum_Max")                                                                    \
    X(kMeasurementViewerMenuName, "MVMenu")                                                                  \
    X(kMeasurementViewerMenuStyle, "QMenu{font-size:11px;}")                                                 \
    X(kMaximizeImage, ":/Images/Maximize.png")                                                               \
    X(kMinimizeImage, ":/Images/Minimize.png")                                                               \
    /* Selection placeholders and the empty numeric cell */                                                  \
    X(kSelectProcessor, "Select Processor")                                                                  \
    X(kSelectChannel, "Select Channel")                                                                      \
    X(kSelectMicrophone, "Select Microphone")                                                                \
    X(kSelectTrace, "Select Trace")                                                                          \
    X(kEmptyCellText, "--")                                                                                  \
    /* Processor types */                                                                                    \
    X(kMarrick408, "Marrick 408")                                                                            \
    X(kMarrick616, "Marrick 616")                                                                            \
    X(kMarrick616Aes, "Marrick 616 AES")                                                                     \
    X(kOstrel616, "Ostrel 616")                                                                              \
    X(kOstrel616Aes, "Ostrel 616 AES")                                                                       \
    X(kAldren408, "ALDREN 408")                                                                              \
    X(kAldren816, "ALDREN 816")                                                                              \
    X(kAldren816Aes, "ALDREN 816 AES")                                                                       \
    X(kVesk32, "VESK 32")                                                                                    \
    X(kVesk64, "VESK 64")                                                                                    \
    X(kVesk96, "VESK 96")                                                                                    \
    /* Filter types */                                                                                       \
    X(kLowPassFilter, "Low Pass")                                                                            \
    X(kButterworth48Filter, "Butterworth 48 dB/oct")                                                         \
    X(kEllipticalFilter, "Elliptical")                                                                       \
    X(kEllipticalHighPassFilter, "Elliptical High Pass")                                                     \
    X(kSecondOrderFilter, "2nd Order")                                                                       \
    X(kSecondOrderHighPassFilter, "2nd Order High Pass")                                                     \
    /* Delay units */                                                                                        \
    X(kDelayFrames24, "frames (24fps)")                                                                      \
    X(kDelayFrames25, "frames (25fps)")                                                                      \
    X(kDelayFrames30, "frames (30fps)")                                                                      \
    X(kDelaySamples48k, "samples (48kHz)")                                                                   \
    X(kDelaySamples96k, "samples (96kHz)")                                                                   \
    /* Standard saved views, viewports and central tabs */                                                   \
    X(kTopView1, "Top View 1")                                                                               \
    X(kTopView2, "Top View 2")                                                                               \
    X(kLeftView, "Left View")                                                                                \
    X(kRightView, "Right View")                                                                              \
    X(kFrontView, "Front View")                                                                              \
    X(kBackView, "Back View")                                                                                \
    X(kBottomView, "Bottom View")                                                                            \
    X(kIsometricView1, "Isometric View 1")                                                                   \
    X(kIsometricView2, "Isometric View 2")                                                                   \
    X(kIsometricView3, "Isometric View 3")                                                                   \
    X(kIsometricView4, "Isometric View 4")                                                                   \
    X(kViewport1, "Viewport 1")                                                                              \
    X(kViewport2, "Viewport 2")                                                                              \
    X(kViewport3, "Viewport 3")                                                                              \
    X(kViewport4, "Viewport 4")                                                                              \
    X(kModelViewTab, "Model View")                                                                           \
    X(kObjectSettingsTab, "Object Settings")                                                                 \
    X(kProcessorSettingsTab, "Processor Settings")                                                           \
    X(kMeasurementViewTab, "Measurement View")                                                               \
    /* System kinds: stems of default names */                                                               \
    X(kFlownSystemName, "Flown Loudspeaker System")                                                          \
    X(kGroundStackedSystemName, "Ground Stacked Loudspeaker System")                                         \
    X(kGradientSystemName, "Gradient Flown Subwoofer Array")                                                 \
    X(kIndividualLoudspeakerName, "Individual Loudspeaker")                                                  \
    X(kPointSourceSystemName, "Point Source Array System")                                                   \
    X(kNPointSourceSystemName, "N-Point Source Array System")                                                \
    X(kVeskLoudspeakerName, "VESK Loudspeaker")                                                              \
    X(kMicrophoneName, "Microphone")                                                                         \
    X(kSystemObjectsName, "SystemObjects")                                                                   \
    /* Pages of the local help */                                                                            \
    X(kHelpProcessorSettings, "processor_settings.html")                                                     \
    X(kHelpExpressSettings, "express_settings.html")                                                         \
    X(kHelpInventory, "inventory.html")                                                                      \
    X(kHelpLayers, "layers.html")                                                                            \
    X(kHelpMeasurementView, "measurement_view.html")                                                         \
    X(kHelpModifiers, "modifiers.html")                                                                      \
    X(kHelpObjectSettings, "object_settings.html")                                                           \
    X(kHelpPrimitives, "primitives.html")                                                                    \
    X(kHelpProperties, "properties.html")                                                                    \
    X(kHelpStatusBar, "status_bar.html")                                                                     \
    X(kHelpToolbar, "toolbar.html")                                                                          \
    X(kHelpTools, "tools.html")                                                                              \
    /* Resource images */                                                                                    \
    X(kHideImage, ":/Images/hide.png")                                                                       \
    X(kLayerHiddenImage, ":/Images/hide.png")                                                                \
    X(kShowImage, ":/Images/show.png")                                                                       \
    X(kLayerVisibleImage, ":/Images/show.png")                                                               \
    X(kLockImage, ":/Images/Lock.png")                                                                       \
    X(kUnlockImage, ":/Images/unlock.png")                                                                   \
    X(kAssignedImage, ":/Images/assigned.png")                                                               \
    X(kNotAssignedImage, ":/Images/not_assigned.png")                                                        \
    X(kConnectedImage, ":/Images/connected.png")                                                             \
    X(kArrowLeftConnectedImage, ":/Images/arrow_left_connected.png")                                         \
    X(kArrowLeftDisconnectedImage, ":/Images/arrow_left_disconnected.png")                                   \
    X(kArrowRightConnectedImage, ":/Images/arrow_right_connected.png")                                       \
    X(kArrowRightDisconnectedImage, ":/Images/arrow_right_disconnected.png")                                 \
    /* Fonts and folders */                                                                                  \
    X(kTextActorFontFile, "arial.ttf")                                                                       \
    X(kSystemFontFolder, "/Library/Fonts")                                                                   \
    X(kTemplatesFolder, "Templates")                                                                         \
    /* Empty entry of the open-projects menu; %1 is the entry number 1 to 5 */                               \
    X(kEmptyProjectMenuEntry, "    %1 | <empty>")

// Product names in declaration order: X(constant, text).
#define ZYN_PRODUCT_NAMES(X)                                                                                 \
    X(kProduct_Ilvane_160, "Ilvane 160")                                                                     \
    X(kProduct_Ilvane_160_Hark_MP_12_inches, "Ilvane 160 (Hark MP, 12 inches)")                              \
    X(kProduct_Ilvane_160_Hark_MP_18_inches, "Ilvane 160 (Hark MP, 18 inches)")                              \
    X(kProduct_Ilvane_160_Hark_MP_6_inches, "Ilvane 160 (Hark MP, 6 inches)")                                \
    X(kProduct_Ilvane_160_Hark_TP_12_inches, "Ilvane 160 (Hark TP, 12 inches)")                              \
    X(kProduct_Ilvane_160_Hark_TP_12_inches_minus10_deg, "Ilvane 160 (Hark TP, 12 inches, -10 deg)")         \
    X(kProduct_Ilvane_160_Hark_TP_12_inches_minus20_deg, "Ilvane 160 (Hark TP, 12 inches, -20 deg)")         \
    X(kProduct_Ilvane_160_Hark_TP_18_inches, "Ilvane 160 (Hark TP, 18 inches)")                              \
    X(kProduct_Ilvane_160_Hark_TP_1_inch, "Ilvane 160 (Hark TP, 1 inch)")                                    \
    X(kProduct_Ilvane_160_Hark_TP_6_inches, "Ilvane 160 (Hark TP, 6 inches)")                                \
    X(kProduct_Ilvane_160_Hark_TP_6_inches_Baffle, "Ilvane 160 (Hark TP, 6 inches, Baffle)")                 \
    X(kProduct_Ilvane_160_Hark_TP_6_inches_minus10_deg, "Ilvane 160 (Hark TP, 6 inches, -10 deg)")           \
    X(kProduct_Ilvane_160_Hark_TP_6_inches_minus20_deg, "Ilvane 160 (Hark TP, 6 inches, -20 deg)")           \
    X(kProduct_Ilvane_160_Hurley_TP_12_inches, "Ilvane 160 (Hurley TP, 12 inches)")                          \
    X(kProduct_Ilvane_160_Hurley_TP_18_inches, "Ilvane 160 (Hurley TP, 18 inches)")                          \
    X(kProduct_Ilvane_160_Hurley_TP_6_inches, "Ilvane 160 (Hurley TP, 6 inches)")                            \
    X(kProduct_Ilvane_120, "Ilvane 120")                                                                     \
    X(kProduct_Ilvane_120_Hark_MP_12_inches, "Ilvane 120 (Hark MP, 12 inches)")                              \
    X(kProduct_Ilvane_120_Hark_MP_18_inches, "Ilvane 120 (Hark MP, 18 inches)")                              \
    X(kProduct_Ilvane_120_Hark_MP_6_inches, "Ilvane 120 (Hark MP, 6 inches)")                                \
    X(kProduct_Ilvane_120_Hark_TP_12_inches, "Ilvane 120 (Hark TP, 12 inches)")                              \
    X(kProduct_Ilvane_120_Hark_TP_18_inches, "Ilvane 120 (Hark TP, 18 inches)")                              \
    X(kProduct_Ilvane_120_Hark_TP_6_inches, "Ilvane 120 (Hark TP, 6 inches)")                                \
    X(kProduct_Ilvane_120_Hurley_TP_12_inches, "Ilvane 120 (Hurley TP, 12 inches)")                          \
    X(kProduct_Ilvane_120_Hurley_TP_18_inches, "Ilvane 120 (Hurley TP, 18 inches)")                          \
    X(kProduct_Ilvane_120_Hurley_TP_6_inches, "Ilvane 120 (Hurley TP, 6 inches)")                            \
    X(kProduct_Ilvane_120_Stewart_TP_12_inches, "Ilvane 120 (Stewart TP, 12 inches)")                        \
    X(kProduct_Ilvane_120_Stewart_TP_18_inches, "Ilvane 120 (Stewart TP, 18 inches)")                        \
    X(kProduct_Ilvane_120_Stewart_TP_6_inches, "Ilvane 120 (Stewart TP, 6 inches)")                          \
    X(kProduct_Ilvane_Designer, "Ilvane Designer")                                                           \
    X(kProduct_Ilvane_LF, "Ilvane LF")                                                                       \
    X(kProduct_Ilvane_Studio, "Ilvane Studio")                                                               \
    X(kProduct_VESK_32, "VESK 32")                                                                           \
    X(kProduct_VESK_64, "VESK 64")                                                                           \
    X(kProduct_VESK_96, "VESK 96")                                                                           \
    X(kProduct_PZL_10, "PZL-10")                                                                             \
    X(kProduct_PZL_12, "PZL-12")                                                                             \
    X(kProduct_PZL_15_AC, "PZL-15 AC")                                                                       \
    X(kProduct_PZ_1, "PZ-1")                                                                                 \
    X(kProduct_PZL_5, "PZL-5")                                                                               \
    X(kProduct_WF_1P, "WF-1P")                                                                               \
    X(kProduct_QUILL_M, "QUILL-M")                                                                           \
    X(kProduct_QUILL_M_Array_EQ, "QUILL-M Array EQ")                                                         \
    X(kProduct_TAMSIN, "TAMSIN")                                                                             \
    X(kProduct_TAMSIN_M80, "TAMSIN-M80")                                                                     \
    X(kProduct_CADDO, "CADDO")                                                                               \
    X(kProduct_BRASK_M, "BRASK-M")                                                                           \
    X(kProduct_BRASK_M_Array_EQ, "BRASK-M Array EQ")                                                         \
    X(kProduct_BRASK_W15B, "BRASK-W15B")                                                                     \
    X(kProduct_BRASK_W, "BRASK-W")                                                                           \
    X(kProduct_BRASK_WDF, "BRASK-WDF")                                                                       \
    X(kProduct_BRASK_WXT, "BRASK-WXT")                                                                       \
    X(kProduct_530_SUBRA, "530-SUBRA")                                                                       \
    X(kProduct_530_SUBRA_front_facing, "530-SUBRA front facing")                                             \
    X(kProduct_530_SUBRA_front_facing_Ground_Stack, "530-SUBRA front facing (Ground Stack)")                 \
    X(kProduct_530_SUBRA_rear_facing, "530-SUBRA rear facing")                                               \
    X(kProduct_530_SUBRA_rear_facing_Ground_Stack, "530-SUBRA rear facing (Ground Stack)")                   \
    X(kProduct_860_SUBRA, "860-SUBRA")                                                                       \
    X(kProduct_Z_YK, "Z-YK")                                                                                 \
    X(kProduct_970_SUBRA, "970-SUBRA")                                                                       \
    X(kProduct_970_SUBRA_front_facing, "970-SUBRA front facing")                                             \
    X(kProduct_970_SUBRA_front_facing_Ground_Stack, "970-SUBRA front facing (Ground Stack)")                 \
    X(kProduct_970_SUBRA_rear_facing, "970-SUBRA rear facing")                                               \
    X(kProduct_970_SUBRA_rear_facing_Ground_Stack, "970-SUBRA rear facing (Ground Stack)")                   \
    X(kProduct_420_SUBRA_OLD, "420-SUBRA-OLD")                                                               \
    X(kProduct_RERO_ZODORAV, "RERO-ZODORAV")                                                                 \
    X(kProduct_240_KRV, "240-KRV")                                                                           \
    X(kProduct_250_KRV, "250-KRV")                                                                           \
    X(kProduct_250_KRV_Ground_Stack, "250-KRV (Ground Stack)")                                               \
    X(kProduct_280_KRV, "280-KRV")                                                                           \
    X(kProduct_310_SUBRA, "310-SUBRA")                                                                       \
    X(kProduct_310_SUBRA_front_facing, "310-SUBRA front facing")                                             \
    X(kProduct_310_SUBRA_front_facing_CADDO_Forward, "310-SUBRA front facing (CADDO Forward)")               \
    X(kProduct_310_SUBRA_front_facing_middle_slot, "310-SUBRA front facing, middle slot")                    \
    X(kProduct_310_SUBRA_front_facing_middle_slot_CADDO_forward,                                             \
        "310-SUBRA front facing, middle slot (CADDO forward)")                                               \
    X(kProduct_310_SUBRA_rear_facing, "310-SUBRA rear facing")                                               \
    X(kProduct_310_SUBRA_rear_facing_middle_slot, "310-SUBRA rear facing, middle slot")                      \
    X(kProduct_420SUBRA, "420SUBRA")                                                                         \
    X(kProduct_420_SUBRA_front_facing, "420-SUBRA front facing")                                             \
    X(kProduct_420_SUBRA, "420-SUBRA")                                                                       \
    X(kProduct_420_SUBRA_front_facing_TAMSIN_forward, "420-SUBRA front facing (TAMSIN forward)")             \
    X(kProduct_420_SUBRA_rear_facing, "420-SUBRA rear facing")                                               \
    X(kProduct_GROL50_K7, "GROL50-K7")                                                                       \
    X(kProduct_GROL70_K7, "GROL70-K7")                                                                       \
    X(kProduct_Sorrel, "Sorrel")                                                                             \
    X(kProduct_VERRO_Array_EQ, "VERRO Array EQ")                                                             \
    X(kProduct_HARL_YK_inverted, "HARL-YK (inverted)")                                                       \
    X(kProduct_HARLYNG_GARVEN, "HARLYNG_GARVEN")                                                             \
    X(kProduct_HARL_TAMSIN, "HARL-TAMSIN")                                                                   \
    X(kProduct_HARL_TAMSIN_420_420_forward, "HARL-TAMSIN-420 (420 forward)")                                 \
    X(kProduct_HARL_TAMSIN_420_420_rearward, "HARL-TAMSIN-420 (420 rearward)")                               \
    X(kProduct_HARL_TAMSIN_Ground_Stack, "HARL-TAMSIN (Ground Stack)")                                       \
    X(kProduct_HARL_TAMSIN_Forward, "HARL-TAMSIN-Forward")                                                   \
    X(kProduct_HARL_TAMSIN_Rearward, "HARL-TAMSIN-Rearward")                                                 \
    X(kProduct_HARL_Sorrel, "HARL-Sorrel")                                                                   \
    X(kProduct_HARL_Sorrel_forward, "HARL-Sorrel forward")                                                   \
    X(kProduct_HARL_Sorrel_Ground_Stack_0_deg_Position, "HARL-Sorrel (Ground Stack, 0 deg Position)")        \
    X(kProduct_HARL_Sorrel_Ground_Stack_minus5_deg_Position, "HARL-Sorrel (Ground Stack, -5 deg Position)")  \
    X(kProduct_HARL_Sorrel_rearward, "HARL-Sorrel rearward")                                                 \
    X(kProduct_HARL_VERRO, "HARL-VERRO")                                                                     \
    X(kProduct_HARL_VERRO_Ground_Stack, "HARL-VERRO (Ground Stack)")                                         \
    X(kProduct_HARL_VERRO_VERRO_forward, "HARL-VERRO (VERRO forward)")                                       \
    X(kProduct_HARL_VERRO_VERRO_forward_with_HARLPX_VERRO, "HARL-VERRO (VERRO forward) with HARLPX-VERRO")   \
    X(kProduct_HARL_VERRO_with_HARLPX_VERRO, "HARL-VERRO with HARLPX-VERRO")                                 \
    X(kProduct_HARL_VERRO_VERRO_rearward, "HARL-VERRO (VERRO rearward)")                                     \
    X(kProduct_HARL_VERRO_VERRO_rearward_with_HARLPX_VERRO, "HARL-VERRO (VERRO rearward) with HARLPX-VERRO") \
    X(kProduct_HARL_GARVEN_GARVEN_rearward, "HARL-GARVEN (GARVEN rearward)")                                 \
    X(kProduct_HARL_PELTO, "HARL-PELTO")                                                                     \
    X(kProduct_HARL_PELTO_TOVA_310_310_forward, "HARL-PELTO (TOVA-310-310 forward)")                         \
    X(kProduct_HARL_PELTO_310_forward, "HARL-PELTO (310 forward)")                                           \
    X(kProduct_HARL_PELTO_TOVA_310_310_rearward, "HARL-PELTO (TOVA-310-310 rearward)")                       \
    X(kProduct_HARL_PELTO_310_rearward, "HARL-PELTO (310 rearward)")                                         \
    X(kProduct_HARL_PELTO_forward, "HARL-PELTO forward")                                                     \
    X(kProduct_HARL_PELTO_Ground_Stack, "HARL-PELTO (Ground Stack)")                                         \
    X(kProduct_HARL_PELTO_rearward, "HARL-PELTO rearward")                                                   \
    X(kProduct_VERRO, "VERRO")                                                                               \
    X(kProduct_VERRO_with_RUVO_VERRO, "VERRO with RUVO-VERRO")                                               \
    X(kProduct_Microphone, "Microphone")                                                                     \
    X(kProduct_PELTO, "PELTO")                                                                               \
    X(kProduct_PELTO_Array_EQ, "PELTO Array EQ")                                                             \
    X(kProduct_DX_12, "DX-12")                                                                               \
    X(kProduct_DX_7XP, "DX-7XP")                                                                             \
    X(kProduct_DX_7XPD, "DX-7XPD")                                                                           \
    X(kProduct_FENK_K7, "FENK-K7")                                                                           \
    X(kProduct_FELQ_K7, "FELQ-K7")                                                                           \
    X(kProduct_DOLK_QUILL_M_BRASK, "DOLK-QUILL-M/BRASK")                                                     \
    X(kProduct_DOLK_QUILL_M_VERRO, "DOLK-QUILL-M/VERRO")                                                     \
    X(kProduct_DOLK_BRASK_TAMSIN, "DOLK-BRASK/TAMSIN")                                                       \
    X(kProduct_DOLK_Sorrel_PELTO, "DOLK-Sorrel/PELTO")                                                       \
    X(kProduct_DOLK_Sorrel_PELTO_Ground_Stack, "DOLK-Sorrel/PELTO (Ground Stack)")                           \
    X(kProduct_DOLK_VERRO_Sorrel, "DOLK-VERRO/Sorrel")                                                       \
    X(kProduct_DOLK_VERRO_Sorrel_Ground_Stack, "DOLK-VERRO/Sorrel (Ground Stack)")                           \
    X(kProduct_VRAK_Wendral, "VRAK-Wendral")                                                                 \
    X(kProduct_VRAK_530, "VRAK-530")                                                                         \
    X(kProduct_VRAK_YK, "VRAK-YK")                                                                           \
    X(kProduct_VRAK_970, "VRAK-970")                                                                         \
    X(kProduct_VRAK_280, "VRAK-280")                                                                         \
    X(kProduct_VRAK_QUILL, "VRAK-QUILL")                                                                     \
    X(kProduct_VRAK_QUILL_Forward, "VRAK-QUILL-Forward")                                                     \
    X(kProduct_VRAK_QUILL_Rearward, "VRAK-QUILL-Rearward")                                                   \
    X(kProduct_VRAK_BRASK, "VRAK-BRASK")                                                                     \
    X(kProduct_VRAK_BRASK_Forward, "VRAK-BRASK-Forward")                                                     \
    X(kProduct_VRAK_BRASK_Rearward, "VRAK-BRASK-Rearward")                                                   \
    X(kProduct_HARL_RUNDEL_Forward, "HARL-RUNDEL-Forward")                                                   \
    X(kProduct_HARL_RUNDEL_Rearward, "HARL-RUNDEL-Rearward")                                                 \
    X(kProduct_RUNDEL_L, "RUNDEL-L")                                                                         \
    X(kProduct_RUNDEL_M, "RUNDEL-M")                                                                         \
    X(kProduct_RUNDEL_W, "RUNDEL-W")                                                                         \
    X(kProduct_NYST_TAMSIN, "NYST-TAMSIN")                                                                   \
    X(kProduct_YG_1, "YG-1")                                                                                 \
    X(kProduct_YG_2, "YG-2")                                                                                 \
    X(kProduct_YG_3F, "YG-3F")                                                                               \
    X(kProduct_Pirrel_8C, "Pirrel-8C")                                                                       \
    X(kProduct_Wendral_L, "Wendral-L")                                                                       \
    X(kProduct_Wendral_W, "Wendral-W")                                                                       \
    X(kProduct_PYRRA_K7_110_x_50, "PYRRA-K7 (110 x 50)")                                                     \
    X(kProduct_PYRRA_K7_50_x_110, "PYRRA-K7 (50 x 110)")                                                     \
    X(kProduct_PYRRA_K9_50_x_70, "PYRRA-K9 (50 x 70)")                                                       \
    X(kProduct_PYRRA_K9_70_x_50, "PYRRA-K9 (70 x 50)")                                                       \
    X(kProduct_KT_6XP, "KT-6XP")                                                                             \
    X(kProduct_KT_6XP_Weather_Protect, "KT-6XP (Weather Protect)")                                           \
    X(kProduct_KTR_1P, "KTR-1P")                                                                             \
    X(kProduct_KTR_2P, "KTR-2P")                                                                             \
    X(kProduct_KTS_1P_50_x_80, "KTS-1P (50 x 80)")                                                           \
    X(kProduct_KTS_1P_50_deg_H_x_80_deg_V_Hark_MP_12_inches,                                                 \
        "KTS-1P (50 deg H x 80 deg V, Hark MP, 12 inches)")                                                  \
    X(kProduct_KTS_1P_80_x_50, "KTS-1P (80 x 50)")                                                           \
    X(kProduct_KTS_1XP_50_x_80, "KTS-1XP (50 x 80)")                                                         \
    X(kProduct_KTS_1XP_80_x_50, "KTS-1XP (80 x 50)")                                                         \
    X(kProduct_KTSmini_50_x_80, "KTSmini (50 x 80)")                                                         \
    X(kProduct_KTSmini_80_x_50, "KTSmini (80 x 50)")                                                         \
    X(kProduct_KTSmini_XP_50_x_80, "KTSmini-XP (50 x 80)")                                                   \
    X(kProduct_KTSmini_XP_80_x_50, "KTSmini-XP (80 x 50)")                                                   \
    X(kProduct_KTB_1, "KTB-1")                                                                               \
    X(kProduct_KTN_1P, "KTN-1P")                                                                             \
    X(kProduct_KTN_1P_New_Grille, "KTN-1P (New Grille)")                                                     \
    X(kProduct_KTN_1XP, "KTN-1XP")                                                                           \
    X(kProduct_KTN_2P, "KTN-2P")                                                                             \
    X(kProduct_KTW_1P, "KTW-1P")                                                                             \
    X(kProduct_KTW_2P, "KTW-2P")                                                                             \
    X(kProduct_KTW_D1, "KTW-D1")                                                                             \
    X(kProduct_KTW_D2, "KTW-D2")                                                                             \
    X(kProduct_KTW_D3, "KTW-D3")                                                                             \
    X(kProduct_MAXSUBRA, "MAXSUBRA")                                                                         \
    X(kProduct_MAXSUBRA_front_facing, "MAXSUBRA front facing")                                               \
    X(kProduct_MAXSUBRA_rear_facing, "MAXSUBRA rear facing")                                                 \
    X(kProduct_JOR_3C, "JOR-3C")                                                                             \
    X(kProduct_JOR_5, "JOR-5")                                                                               \
    X(kProduct_JOR_5C, "JOR-5C")

// Turns one list entry into a declaration and ignores its text: X(kLiveTrace, "Live Trace")
// becomes extern ZYNCOMMON_EXPORT const QString kLiveTrace;. The extern is essential, since a
// const at namespace scope otherwise has internal linkage and each source file would need its own
// copy. With it, all users refer to the one exported object, and changing a text means rebuilding
// the source that defines it, not just the users. A comma inside a quoted text, as in "Ilvane 160
// (Hark MP, 12 inches)", does not split the macro's arguments.
#define ZYN_DECLARE_CONSTANT_TEXT(name, text) extern ZYNCOMMON_EXPORT const QString name;
// Both lists stay defined after this point because the defining source expands them again, while
// the helper macro is removed at once so that it doesn't reach includers. Inside a list every line
// but the last must end in a backslash, and comments must use the block form: a line comment would
// swallow all the joined lines after it. Two names may share a text, as kHideImage and
// kLayerHiddenImage do. They are separate strings, so changing one leaves the other as it was.
ZYN_CONSTANT_TEXTS(ZYN_DECLARE_CONSTANT_TEXT)
ZYN_PRODUCT_NAMES(ZYN_DECLARE_CONSTANT_TEXT)
#undef ZYN_DECLARE_CONSTANT_TEXT

// The eleven processor types, "Marrick 408" to "VESK 96"; the last three are
// the column-loudspeaker processors.
extern ZYNCOMMON_EXPORT const QStringList kProcessorTypeList;
// Products refused outside the development mode, in this order.
extern ZYNCOMMON_EXPORT const QStringList kDevelopmentOnlyProducts;
// The 188 product names in declaration order.
extern ZYNCOMMON_EXPORT const QStringList kProductNameList;
// All-pass filter index 0..13 -> default frequency in hertz; every key is present.
extern ZYNCOMMON_EXPORT const QMap<int, int> kAllPassDefaultFrequencies;

// A ready QColor, so callers can pass it by const reference without converting from Qt::black each
// time. It counts as a valid colour, unlike a default-constructed QColor, and that matters where
// validity selects a behaviour: handed to ZynCommonUtils::TintedImageFromSVG it tints the shape
// black, whereas an invalid colour leaves the image untinted. Black therefore can't be used to
// mean "no colour".
extern ZYNCOMMON_EXPORT const QColor kBlackColor;
// Also a valid, opaque colour, so it tints a shape white and does not mean "no tint". Like the
// other objects here it is initialised at load time, and C++ sets no order between source files of
// one library. A static object in another ZynCommon source must therefore not read it, or any
// constant declared in this header, during its own initialisation; reading it later, from a
// running function, is fine.
extern ZYNCOMMON_EXPORT const QColor kWhiteColor;
