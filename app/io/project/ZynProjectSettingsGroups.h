// The settings groups of "project.xml" beyond units, environment, grid,
// dithering, project properties and application mode: prediction and display
// settings, layers and layer memories, saved viewpoints, and the device,
// microphone and filter groups. ZynProjectXMLParser calls them in its order.
#pragma once

#include "io/project/ZynProjectXMLParser.h"

namespace ZynProjectSettingsGroups {

using WriteContext = ZynProjectXMLParser::WriteContext;
using ReadContext = ZynProjectXMLParser::ReadContext;

// Prediction, display and ground planes (ZynProjectDisplayGroups.cpp).
void WriteMeshDensity(const WriteContext& c);
void WriteMeshType(const WriteContext& c);
void WritePressureMapOpacity(const WriteContext& c);
void WriteSplSettings(const WriteContext& c);
void WriteMeasurementViewer(const WriteContext& c);
void WritePredictionToolBar(const WriteContext& c);
void WriteWorkspaceSettings(const WriteContext& c);
void WriteAppearance(const WriteContext& c);
void WriteProcessorSettings(const WriteContext& c);
void WriteMarkerVisibility(const WriteContext& c);
void WriteGroundPlane(const WriteContext& c);
// meshDensity, meshType, pressureMapOpacity, splSettings, measurementViewer,
// workspaceSettings, predictionToolBar.
void ReadPredictionSettings(const ReadContext& c);
// appearance, processorSettings, markerVisibility, groundPlane.
void ReadDisplaySettings(const ReadContext& c);

// Layers and layer memories (ZynProjectLayerGroups.cpp).
void WriteLayers(const WriteContext& c);
void WriteLayerSnapshots(const WriteContext& c);
// The layers, then "Layer 0" made current.
void ReadLayers(const ReadContext& c);
void ReadLayerSnapshots(const ReadContext& c);

// Saved viewpoints (ZynProjectViewpointGroups.cpp).
void WriteViewPoints(const WriteContext& c);
void ReadViewPoints(const ReadContext& c);

// Device configuration, microphones and the filter group (ZynProjectDeviceGroups.cpp).
void WriteDeviceConfiguration(const WriteContext& c);
void WriteMicrophoneGroup(const WriteContext& c);
void WriteActiveLayerName(const WriteContext& c);
void WriteMicrophones(const WriteContext& c);
void ReadQuenorFilters(const ReadContext& c);

} // namespace ZynProjectSettingsGroups
