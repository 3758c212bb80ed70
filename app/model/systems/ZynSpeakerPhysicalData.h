// Mechanical data of one product (".phy"): points in millimetres in the
// product's frame (front at x = 0, rear at x = -Depth), weight in kilograms.
#pragma once

#include "common/ZynCommonTypes.h"

#include <QByteArray>
#include <QString>

#include <array>
#include <memory>

using ZynPoint3 = std::array<double, 3>;

struct ZynSpeakerPhysicalData
{
    ZynPoint3 LRP_FC_RP1 {}, LRP_FC_RP2 {}, LRP_FC_RP3 {}, LRP_FC_RP4 {};
    ZynPoint3 LRP_FCT {}, LRP_FCB {}, LRP_MCT {}, LRP_MCB {}, LRP_RCT {}, LRP_RCB {};
    ZynPoint3 GRP_B_AP1 {};
    ZynPoint3 CoG {};
    double Weight = 0.0;
    ZynPoint3 GRP_B_AP2 {}, GRP_T_AP1 {}, GRP_T_AP2 {}, GRP_B_AP3 {}, GRP_B_AP4 {};
    // Written only by the store's rearward corrections.
    ZynPoint3 FirstRearPoint {}, SecondRearPoint {};
    ZynPoint3 GRP_FOSB_AP1 {}, GRP_FOSB_AP2 {}, GRP_FOSB_AP3 {}, GRP_FOSB_AP4 {};
    ZynPoint3 LRP_RC_RP1 {}, LRP_RC_RP2 {};
    ZynPoint3 CRDM {};
    ZynPoint3 LRP_FC {};
    ZynPoint3 FoL {};
    double EC_MC100 = 0.0, EC_MC115 = 0.0, EC_MC230 = 0.0;
    // Centre-line rotations about x, y and z in degrees.
    ZynPoint3 CL_XYZ {};
    qint32 version = 0;
    ZynPoint3 LAP_FLT {}, LAP_FCT {}, LAP_FRT {}, LAP_FLB {}, LAP_FCB {}, LAP_FRB {};
    ZynPoint3 LAP_RLT {}, LAP_RCT {}, LAP_RRT {}, LAP_RLB {}, LAP_RCB {}, LAP_RRB {};
    ZynPoint3 GRP_FLM {}, GRP_FRM {}, GRP_RLM {}, GRP_RRM {};
    double FrontHeight = 0.0, RearHeight = 0.0, Depth = 0.0, FrontWidth = 0.0, RearWidth = 0.0;
    QString name;
    ZynPoint3 LRP_DDF_RP1 {}, LRP_DDF_RP2 {}, LRP_DDF_RP3 {};
    ZynPoint3 LRP_PUF_RP1 {}, LRP_PUF_RP2 {}, LRP_PUR_RP1 {}, LRP_PUR_RP2 {};
    ZynPoint3 LBP_001 {}, LBP_002 {}, LBP_003 {}, LBP_004 {};
    ZynPoint3 LBC_001 {}, LBC_002 {}, LBC_003 {}, LBC_004 {}, LBC_005 {};
    ZynPoint3 CRP_FL1 {}, CRP_FL2 {}, CRP_FL3 {}, CRP_FL4 {}, CRP_FL5 {}, CRP_FL6 {}, CRP_FL7 {};
    ZynPoint3 CRP_FR1 {}, CRP_FR2 {}, CRP_FR3 {}, CRP_FR4 {}, CRP_FR5 {}, CRP_FR6 {}, CRP_FR7 {};
    ZynPoint3 CRP_RL1 {}, CRP_RL2 {}, CRP_RR1 {}, CRP_RR2 {}, CRP_MC1 {}, CRP_RC1 {};

    ZynPoint3 GetAnchorPoint(ZynAnchorPoints point) const;

    // Parses the plain text of a ".phy" file. Lines that fail are logged with
    // logPath. Gives what was read before a bad line, or null (logged) when no
    // key was read at all: such text (a file deciphered with the wrong
    // passphrase, say) is no record, and an all-zero one would weigh nothing.
    // Null (logged) as well when a value is not a finite number once
    // converted: the file is refused.
    static std::unique_ptr<ZynSpeakerPhysicalData> Parse(const QByteArray& text, const QString& logPath);
};
