#!/usr/bin/env bash
# Builds the libFuzzer targets with clang into ./build-fuzz and runs each for
# the given number of seconds. Not part of the test suite or of CI.
#   scripts/fuzz.sh SECONDS [TARGET...]
# Targets (all by default): fuzz_project_xml fuzz_archive fuzz_settings fuzz_phy
# fuzz_dxf fuzz_loudspeaker_xml fuzz_microphone_xml fuzz_geometry_xml
# fuzz_deviceconfiguration_xml fuzz_deviceconfiguration_roundtrip fuzz_measurementviewer_xml fuzz_stored_traces
# fuzz_project_open fuzz_shape fuzz_face_mesh fuzz_speaker_mesh fuzz_older_archive
# fuzz_catalog fuzz_version_check fuzz_discovery fuzz_protocol fuzz_device_reports
# fuzz_templates fuzz_directivity fuzz_crash_record.
# The corpus grows in build-fuzz/corpus/TARGET; inputs that crash are written to
# build-fuzz/artifacts/TARGET/. Seeds come from the program's own writers (each
# target writes them when started with TARVEK_FUZZ_SEEDS) and, for the first
# five, from the texts below. Set FUZZ_JOBS to build with more jobs (default 3).
set -euo pipefail
cd "$(dirname "$0")/.."
if [ $# -lt 1 ] || ! [[ "$1" =~ ^[0-9]+$ ]]; then
  echo "usage: $0 SECONDS [TARGET...]" >&2
  exit 2
fi
seconds="$1"; shift
targets=("$@")
[ ${#targets[@]} -gt 0 ] || targets=(fuzz_project_xml fuzz_archive fuzz_settings fuzz_phy fuzz_dxf
  fuzz_loudspeaker_xml fuzz_microphone_xml fuzz_geometry_xml fuzz_deviceconfiguration_xml
  fuzz_deviceconfiguration_roundtrip
  fuzz_measurementviewer_xml fuzz_stored_traces fuzz_project_open fuzz_shape fuzz_face_mesh
  fuzz_speaker_mesh fuzz_older_archive fuzz_catalog fuzz_version_check fuzz_discovery fuzz_protocol
  fuzz_device_reports fuzz_templates fuzz_directivity fuzz_crash_record)
BUILD_DIR="${TARVEK_FUZZ_BUILD_DIR:-build-fuzz}"

if ! command -v clang++ >/dev/null; then
  echo "fuzz: clang++ is needed (apt-get install clang libomp-dev)" >&2
  exit 2
fi
# Runs started side by side (one per target) build one at a time: a CMake
# re-run of the same folder from two of them fails both.
mkdir -p "$BUILD_DIR"
exec 9>"$BUILD_DIR/.build.lock"
flock 9
# FUZZ_CMAKE_ARGS passes further settings to the first configure (a compiler
# launcher, say).
if [ ! -f "$BUILD_DIR/build.ninja" ]; then
  # shellcheck disable=SC2086
  CC=clang CXX=clang++ cmake -S . -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_DISABLE_PRECOMPILE_HEADERS=ON -DTARVEK_BUILD_FUZZERS=ON -DTARVEK_BUILD_TESTS=OFF \
    -DTARVEK_BUILD_BENCHMARKS=OFF ${FUZZ_CMAKE_ARGS:-}
fi
cmake --build "$BUILD_DIR" -j "${FUZZ_JOBS:-3}" --target "${targets[@]}"
flock -u 9

# Small seeds of each input kind, written here so that no binary file is kept.
seed() {
  local target="$1" dir="$BUILD_DIR/seeds/$1"
  mkdir -p "$dir"
  case "$target" in
    fuzz_project_xml)
      printf '<?xml version="1.0"?>\n<TARVEK3D><units><distanceUnit>Feet</distanceUnit><temperatureUnit>Celcius</temperatureUnit><pressureUnit>Millibars</pressureUnit></units><altValues><alt800Value>800</alt800Value></altValues><naturalEnvironment><temperature>20</temperature><relativeHumidity>50</relativeHumidity><pressure>1013.25</pressure><altitude>below800meters</altitude></naturalEnvironment><gridLimits><showGrid>true</showGrid><xMin>-300</xMin><xMax>300</xMax><yMin>-300</yMin><yMax>300</yMax><zMin>-50</zMin><zMax>150</zMax><gridOpacity>0.5</gridOpacity><resolutionType>medium</resolutionType><AutoGrid>0</AutoGrid></gridLimits><projectProperties><projectTitle>t</projectTitle><templateFlag>2</templateFlag></projectProperties></TARVEK3D>\n' >"$dir/project.xml" ;;
    fuzz_settings)
      printf '<?xml version="1.0"?>\n<TARVEK3D><UISettings><ShowWelcomePage>1</ShowWelcomePage><LogLevel>0</LogLevel><ApplicationMode>PUBLIC</ApplicationMode><DistanceUnit>Meters</DistanceUnit><WeightUnit>Kilograms</WeightUnit><TemperatureUnit>Celcius</TemperatureUnit><PressureUnit>Millibars</PressureUnit><EnableDebugLogs>0</EnableDebugLogs><userId>u</userId><meshType>vtkMesh</meshType><historySize>100</historySize></UISettings><RecentProjectList><Project><ProjectName>/tmp/a.tarvek</ProjectName></Project></RecentProjectList></TARVEK3D>\n' >"$dir/settings.xml" ;;
    fuzz_phy)
      printf 'phy file version : 2\nLAP-FLT : 1 2 3\nGRP-FOSB-AP1 : 1 0 0\nWeight : 220.46\nDepth : 20\nCoG : -5 0 3\nCL-XYZ : 0 5 90\nEC-MC230 : 1.9\n' >"$dir/model.phy" ;;
    fuzz_dxf)
      printf '0\nSECTION\n2\nHEADER\n9\n$INSUNITS\n70\n4\n0\nENDSEC\n0\nSECTION\n2\nTABLES\n0\nLAYER\n2\nA\n62\n-3\n0\nENDSEC\n0\nSECTION\n2\nBLOCKS\n0\nBLOCK\n2\nB\n70\n0\n0\nARC\n8\nA\n40\n1\n50\n350\n51\n10\n0\nENDBLK\n0\nENDSEC\n0\nSECTION\n2\nENTITIES\n0\nINSERT\n8\nA\n2\nB\n50\n90\n0\nLWPOLYLINE\n8\nA\n90\n3\n10\n0\n20\n0\n10\n1\n20\n1\n0\nPOLYLINE\n8\nA\n70\n64\n0\nVERTEX\n70\n192\n10\n1\n0\nVERTEX\n70\n128\n71\n1\n72\n-2\n73\n9\n0\nSEQEND\n0\nELLIPSE\n8\nA\n11\n2\n40\n0.5\n0\nCIRCLE\n8\nA\n40\n1\n210\n1\n220\n1\n230\n1\n0\nENDSEC\n0\nEOF\n' >"$dir/drawing.dxf" ;;
    fuzz_archive)
      if command -v python3 >/dev/null; then
        python3 - "$dir" <<'PY'
import sys, zipfile
folder = sys.argv[1]
with zipfile.ZipFile(folder + "/project.tarvek", "w", zipfile.ZIP_DEFLATED) as z:
    z.writestr("project.xml", '<?xml version="1.0"?><TARVEK3D><units/></TARVEK3D>')
    z.writestr("geometry.xml", "<Geometries/>")
    z.writestr("shape.brep", "x" * 300)
with zipfile.ZipFile(folder + "/stored.tarvek", "w", zipfile.ZIP_STORED) as z:
    z.writestr("a/project.xml", "<TARVEK3D/>")
    z.writestr("b.xml", "<b/>")
PY
      fi ;;
  esac
  # Every target but the first four writes seeds of its own with the
  # program's writers, then exits.
  case "$target" in
    fuzz_project_xml|fuzz_archive|fuzz_settings|fuzz_phy) ;;
    *)
      TARVEK_FUZZ_SEEDS="$(cd "$dir" && pwd)" "$BUILD_DIR/fuzz/$target" -runs=0 >"$BUILD_DIR/$target.seeds.log" 2>&1 || true
      if [ -z "$(ls -A "$dir")" ]; then
        echo "fuzz: $target wrote no seeds, see $BUILD_DIR/$target.seeds.log" >&2
      fi ;;
  esac
}

dictionary() {
  case "$1" in
    fuzz_project_xml|fuzz_settings|fuzz_*_xml|fuzz_stored_traces) echo "-dict=fuzz/xml.dict" ;;
    fuzz_phy) echo "-dict=fuzz/phy.dict" ;;
    fuzz_dxf) echo "-dict=fuzz/dxf.dict" ;;
  esac
}

# A smaller quarantine and no malloc fill: several times the executions, the
# same checks.
export ASAN_OPTIONS="${ASAN_OPTIONS:-quarantine_size_mb=16:max_malloc_fill_size=0}"
# Most targets make and remove a project's working folder for every input:
# on a memory file system that costs a fraction of what a disk costs.
# FUZZ_TMPDIR chooses another folder.
fuzz_tmp="${FUZZ_TMPDIR:-/dev/shm}"
if [ -d "$fuzz_tmp" ] && [ -w "$fuzz_tmp" ]; then
  export TMPDIR="$fuzz_tmp"
fi

status=0
for target in "${targets[@]}"; do
  seed "$target"
  corpus="$BUILD_DIR/corpus/$target"
  artifacts="$BUILD_DIR/artifacts/$target"
  mkdir -p "$corpus" "$artifacts"
  echo "fuzz: $target for $seconds s"
  # The corpus folder comes first: new inputs are written there.
  # A processor's part holds every setting of its sixteen outputs.
  max_len=65536
  [ "$target" = fuzz_deviceconfiguration_xml ] && max_len=524288
  [ "$target" = fuzz_deviceconfiguration_roundtrip ] && max_len=524288
  # A small project's archive, its parts and a shape file.
  [ "$target" = fuzz_project_open ] && max_len=262144
  # The window redraws for what the lines change: a few lines an input.
  [ "$target" = fuzz_device_reports ] && max_len=512
  if ! "$BUILD_DIR/fuzz/$target" -max_total_time="$seconds" -timeout=20 -rss_limit_mb=4096 \
      -max_len="$max_len" -print_final_stats=1 -artifact_prefix="$artifacts/" $(dictionary "$target") \
      "$corpus" "$BUILD_DIR/seeds/$target" 2>&1 | tee "$BUILD_DIR/$target.log" | grep -E "^(#[0-9]+[[:space:]]+(INITED|DONE)|stat::|==[0-9]+==|SUMMARY|Done)"; then
    :
  fi
  # Crashes, leaks, time-outs and memory blow-ups fail; a unit that was only
  # slow (over 10 s, kept as slow-unit-*) is reported.
  if grep -qE "^==[0-9]+==ERROR|deadly signal|Test unit written to .*/(crash|leak|timeout|oom)-" \
      "$BUILD_DIR/$target.log"; then
    echo "fuzz: $target FAILED, see $BUILD_DIR/$target.log and $artifacts" >&2
    status=1
  elif grep -q "Test unit written to .*/slow-unit-" "$BUILD_DIR/$target.log"; then
    echo "fuzz: $target found slow inputs: $(grep -c "Slowest unit" "$BUILD_DIR/$target.log"), kept in $artifacts"
  fi
done
exit $status
