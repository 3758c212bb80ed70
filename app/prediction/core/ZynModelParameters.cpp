/*
 * Turns a directivity file's path into that model's limiter and shelf values. The path is cut down
 * to a base name, the base name is compared with the names in a constant table, and the matching
 * row is copied into a result that also receives one shelf frequency common to the rows. Row
 * numbers start at 1, which leaves 0 free to say that no row matches; the lookup then returns
 * fixed fallback values instead of failing. The table is constant, so lookups share no mutable
 * state and need no order.
 */
#include "prediction/core/ZynModelParameters.h"

#include <string_view>

namespace ZynCore {

namespace {

// One line of the table, filled by position: the initialisers carry no field names, so two doubles
// that swapped places would still compile. The row order counts too, because FindModelTableRow
// hands out positions as numbers; a row inserted in the middle renumbers the ones after it.
struct ModelRow
{
    // Must not be null, since it is compared through a std::string_view. If kModelTableRows
    // exceeded the number of rows, the table would end in zero-filled rows with null names.
    const char* name;
    // 0.0 is a real entry, as in "zo-subra15.pol3d", so zero cannot be read as a missing value.
    double maxLevel2;
    double clipLevel;
    double overLimitOffset;
    // Has to be stored, because the linear relation to overLimitOffset does not hold for each row:
    // "kt-6xp.pol3d" follows it (0.2 * 2.2445 + 1.92 = 2.3689), while "ktr-2p.pol3d" holds 1.5
    // where the relation would give about 3.68.
    double compressionRatio;
    double compressionThreshold;
    // Rows with false carry a shelfGain of 0.0, rows with true a negative one between -2.0 and
    // -6.37.
    bool shelfEnabled;
    double shelfGain;
};

// Rows marked "placeholder" stand in for model data not available here: values
// of the same form and ranges (compressionRatio = 0.2 * overLimitOffset + 1.92).
// The unmarked rows are the models' data.
constexpr ModelRow kModelRows[kModelTableRows] = {
    { "kt-6xp.pol3d", -1.82, 17.8460968572819, 2.2444958971586146, 2.3688991794317227, -5.704131548113116,
        true, -2.0 },
    { "kt-6slim.pol3d", 0.69, 28.881373967056113, 5.479779398407965, 3.0159558796815933, 0.5119750450514502,
        false, 0.0 }, // placeholder
    { "kt-6slimwp.pol3d", -0.63, 20.851225438213902, 0.374292925425852, 1.9948585850851703,
        -5.916332728751556, false, 0.0 }, // placeholder
    { "ktr-1p.pol3d", 2.78, 0.15361560614887892, 12.312345074772715, 4.382469014954543, 5.06553224906857,
        false, 0.0 }, // placeholder
    { "ktr-2p.pol3d", 1.41, 13.914892521073362, 8.775334484099172, 1.5, -24.916003452297517, true, -2.0 },
    { "ktw-1p.pol3d", -5.82, -2.762022704356589, 11.112015915886504, 4.142403183177301, -22.249738110254587,
        false, 0.0 }, // placeholder
    { "ktw-2p.pol3d", -1.34, 22.330530638217812, 7.491956255305473, 3.4183912510610943, -7.251296648817654,
        true, -6.02 }, // placeholder
    { "wf-1p.pol3d", 9.24, -1.979379922724874, 11.894674783028806, 4.298934956605761, 0.9261820540677697,
        false, 0.0 }, // placeholder
    { "ktsmini-xp_50x80.pol3d", 3.84, 15.397347601349203, 7.192379795613635, 3.3584759591227273,
        0.3508791964959883, true, -5.21 }, // placeholder
    { "ktsmini-xp_80x50.pol3d", 2.27, 16.511993454417873, 5.604123321877534, 3.040824664375507,
        -6.148836881733885, false, 0.0 }, // placeholder
    { "ktsmini_50x80.pol3d", 2.24, 4.002409339065579, 5.328546358207436, 2.985709271641487,
        -19.728014766503453, false, 0.0 }, // placeholder
    { "ktsmini_80x50.pol3d", 10.99, 3.9162107183143497, 3.0107528006729174, 2.5221505601345835,
        -18.633679136714242, false, 0.0 }, // placeholder
    { "kts-1p_50x80.pol3d", 1.0, 16.958326465073718, 10.961041626190564, 4.112208325238113,
        -11.519905664236768, false, 0.0 }, // placeholder
    { "kts-1p_80x50.pol3d", 10.55, 0.3879298054815443, 7.573700262142995, 3.434740052428599,
        -14.642835415217913, false, 0.0 }, // placeholder
    { "kts-1xp_50x80.pol3d", 1.82, 8.366196774350787, 15.053679657075715, 4.930735931415143,
        -16.077781365722494, false, 0.0 }, // placeholder
    { "kts-1xp_80x50.pol3d", 0.7, 9.375529018748551, 11.461236506427404, 4.2122473012854815,
        -9.795455434962232, false, 0.0 }, // placeholder
    { "ktn-1p.pol3d", 3.67, 10.649734903209417, 5.53534373428376, 3.0270687468567523, -11.082063231499035,
        false, 0.0 }, // placeholder
    { "ktn-2p.pol3d", 8.03, 7.98197530363376, 17.783094392663806, 5.476618878532761, -22.43853083713171, true,
        -5.05 }, // placeholder
    { "ilvane-studio.pol3d", 0.26, 10.073402467617651, 7.045227767071486, 3.3290455534142973,
        -8.68792510706793, true, -2.18 }, // placeholder
    { "ilvane-80.pol3d", 5.03, 19.184615128369252, 7.519163466537463, 3.4238326933074923, -5.591342708239591,
        true, -4.139999999999956 },
    { "ilvane-100.pol3d", 3.52, 20.526614965456403, 2.6211213737294483, 2.4442242747458898,
        -20.358581208146898, true, -2.83 }, // placeholder
    { "pelto.pol3d", -5.57, -4.988337853898091, 9.613356186478784, 3.8426712372957565, -8.917542701396998,
        true, -5.46 }, // placeholder
    { "dx-7xp.pol3d", 10.83, -1.3584971344137848, 17.259585428874335, 5.371917085774867, -2.0762940989877627,
        true, -2.01 }, // placeholder
    { "tamsin.pol3d", 8.23, 13.137208823397014, 5.682354437618411, 3.056470887523682, -0.21551265789395702,
        false, 0.0 },
    { "tamsin-m80.pol3d", -1.75, 11.021346393715472, 4.100828455583829, 2.740165691116766,
        -17.387994309469942, false, 0.0 }, // placeholder
    { "caddo.pol3d", 5.56, 5.624742100566582, 13.264043159387992, 4.5728086318775985, 1.1798232567002458,
        false, 0.0 }, // placeholder
    { "zo-caddo.pol3d", -5.46, 24.492378853759305, 13.601431638146135, 4.6402863276292265,
        -1.7472943630369357, false, 0.0 }, // placeholder
    { "brask-m.pol3d", -3.31, 15.626723251675894, 4.354591013714586, 2.790918202742917, -9.76347827634979,
        false, 0.0 }, // placeholder
    { "brask-w.pol3d", -1.84, 7.417537819371702, 10.411980168137623, 4.002396033627525, 1.567085478381145,
        false, 0.0 }, // placeholder
    { "brask-wxt.pol3d", 2.3, 25.475109723266105, 1.53640863451559, 2.2272817269031178, -5.634600943265816,
        true, -3.85 }, // placeholder
    { "quill-m.pol3d", 7.15, -2.1322233050459367, 14.721558099651217, 4.864311619930243, -19.492707778384112,
        false, 0.0 }, // placeholder
    { "pyrra-k7_110x50.pol3d", -5.07, 24.71178773418439, 4.59651983825984, 2.839303967651968,
        -9.850241824394283, false, 0.0 }, // placeholder
    { "pyrra-k7_50x110.pol3d", -3.86, 23.702142567755214, 1.8634707059458608, 2.2926941411891724,
        -20.128100216887212, true, -5.03 }, // placeholder
    { "pyrra-k9_50x70.pol3d", 3.2, 8.398474962441849, 8.562587162698318, 3.6325174325396636,
        -20.566690095103468, true, -5.48 }, // placeholder
    { "pyrra-k9_70x50.pol3d", -3.08, -4.450521071416368, 16.439692286958024, 5.207938457391605,
        3.4978988503492694, false, 0.0 }, // placeholder
    { "ktw-d1.pol3d", 8.62, 21.239391172760996, 17.909464402963334, 5.501892880592667, -6.922793971498866,
        false, 0.0 }, // placeholder
    { "ktw-d2.pol3d", 8.0, 17.502783547947267, 10.824063829414715, 4.084812765882943, -10.3535078899282,
        false, 0.0 }, // placeholder
    { "ktw-d3.pol3d", 10.31, 5.3273696740460394, 2.304115084463993, 2.3808230168927986, -13.131916517977126,
        true, -6.28 }, // placeholder
    { "verro.pol3d", 3.48, 15.960057040639718, 8.19994813820497, 1.5, -21.11984441461491, true, -2.0 },
    { "pyrra-k3_110x50.pol3d", 4.91, 15.734265933618904, 14.99383185539241, 4.9187663710784815,
        1.8549072027437035, false, 0.0 }, // placeholder
    { "pyrra-k3_50x110.pol3d", -4.83, 21.868284936082226, 2.9583378871227652, 2.511667577424553,
        -21.610459190758533, false, 0.0 }, // placeholder
    { "pyrra-k3xp_110x50.pol3d", 4.97, 0.46759249404073344, 1.0004036388858997, 2.12008072777718,
        -4.727655274868493, false, 0.0 }, // placeholder
    { "pyrra-k3xp_50x110.pol3d", -5.24, 26.489721627030832, 16.066782750274285, 5.133356550054858,
        -18.953607945654007, false, 0.0 }, // placeholder
    { "pyrra-k5_50x80.pol3d", 9.02, 9.998565622392093, 15.695714029818488, 5.059142805963697,
        -3.6062082852422073, false, 0.0 }, // placeholder
    { "pyrra-k5_80x50.pol3d", -5.66, -2.3996059962679617, 5.614513965092128, 3.042902793018426,
        -15.389140521056119, true, -4.55 }, // placeholder
    { "pyrra-k5xp_50x80.pol3d", 2.64, 12.548750876544968, 14.538957268020862, 4.827791453604172,
        -3.4279349692267225, false, 0.0 }, // placeholder
    { "pyrra-k5xp_80x50.pol3d", -5.87, 6.464997506372601, 2.8970055024277537, 2.4994011004855508,
        -19.667530166064996, true, -3.64 }, // placeholder
    { "pyrra-k6_110x110.pol3d", -1.01, 18.184623703002543, 6.6688144840105945, 3.253762896802119,
        -16.186908381468395, true, -3.21 }, // placeholder
    { "pyrra-k6xp_110x110.pol3d", 3.63, 19.59428589488054, 6.284786943004901, 3.1769573886009805,
        -17.161081052289028, false, 0.0 }, // placeholder
    { "rundell.pol3d", 3.93, 23.763541327205903, 1.4341230192171566, 2.2068246038434314, -5.555913352365984,
        true, -6.3 }, // placeholder
    { "rundelm.pol3d", -0.22, 7.307583283027565, 11.226009049882043, 4.165201809976409, -16.247241680502423,
        false, 0.0 }, // placeholder
    { "rundelw.pol3d", 6.98, 26.238725046836137, 17.515277135314708, 5.423055427062941, -1.8834619461177162,
        true, -3.62 }, // placeholder
    { "ilvane-designer.pol3d", 6.16, 2.823064419745048, 14.838448746758546, 4.8876897493517095,
        3.2989891413828474, true, -5.27 }, // placeholder
    { "bsr-210p.pol3d", 8.07, 1.2443414342654684, 15.447543059386359, 5.009508611877272, -20.975693288008074,
        true, -5.4 }, // placeholder
    { "310-subra.pol3d", 7.74, 9.993681018003855, 7.374521105718541, 3.394904221143708, -2.71377623442543,
        false, 0.0 },
    { "420-subra.pol3d", 1.71, 16.181497706951987, 1.8542198797762768, 2.2908439759552555,
        -17.878220161572585, false, 0.0 }, // placeholder
    { "530-subra.pol3d", 7.81, 14.321485435867945, 5.811915719270814, 3.082383143854163, 3.856084551260711,
        false, 0.0 }, // placeholder
    { "jor-3c.pol3d", 1.81, 23.78028648954985, 2.161066663459788, 2.3522133326919574, -20.99151024966341,
        false, 0.0 }, // placeholder
    { "jor-5c.pol3d", -6.91, -0.28007817647056577, 8.9447859080033, 3.70895718160066, -19.156715509828175,
        false, 0.0 },
    { "bsr-112p.pol3d", 6.21, 17.977579920934346, 8.835124431172739, 3.687024886234548, -17.531585608546532,
        false, 0.0 }, // placeholder
    { "bsr-112_xp.pol3d", -4.18, 6.642362945788065, 4.706997959521422, 2.8613995919042843, -4.600092288805495,
        false, 0.0 }, // placeholder
    { "zo-subra15.pol3d", 0.0, -8.006588373795163, 20.082204193615645, 5.936440838723129, -24.150358730399308,
        false, 0.0 },
    { "zo-subra18.pol3d", -0.32, 12.094488818286582, 17.662476690713824, 5.452495338142764,
        -21.65499740284066, false, 0.0 }, // placeholder
    { "ilvane-lf.pol3d", 0.0, 6.948594439153318, 5.933143674123073, 3.1066287348246147, -8.749560053546015,
        false, 0.0 },
    { "maxsubra.pol3d", 4.37, 9.749753030089991, 16.33308313466037, 5.186616626932074, -0.8640031335945828,
        false, 0.0 }, // placeholder
    { "pzl-12.pol3d", 2.08, 4.756614573902066, 1.8103539095867234, 2.2820707819173447, -21.49805571833492,
        false, 0.0 }, // placeholder
    { "pzl-5.pol3d", -5.48, 4.815559741530127, 7.2051845326830355, 3.361036906536607, -15.012542546071016,
        false, 0.0 }, // placeholder
    { "pzl-10.pol3d", 11.44, 21.612495017824696, 15.344592949997038, 4.9889185899994075, -7.7513981940216645,
        true, -6.369999999999909 },
    { "pzl-15.pol3d", 5.4, 18.656589311230743, 3.2336237323396375, 2.5667247464679273, 3.9732707190576555,
        false, 0.0 }, // placeholder
    { "pzl-15_ac.pol3d", -2.44, 19.63420607244608, 17.950019651947542, 5.510003930389509, 0.6515242151121505,
        false, 0.0 }, // placeholder
};

constexpr double kShelfFrequency = 700.0;
// The names in the table end with this text, dot included, so BaseName must keep it; a bare
// "kt-6xp" would match nothing.
constexpr std::string_view kExtension = ".pol3d";

// Cuts off the directory and whatever follows the extension. For "data/kt-6xp.pol3d.bak" the slash
// is at 4, so start is 5; the extension is found at 11 and ends at 17, and the 12 characters from
// 5 give "kt-6xp.pol3d". The result is a view into the array's own characters, valid only until
// the array is freed or its block replaced.
std::string_view BaseName(const ZynNumericArray& fileName)
{
    const char* chars = ArrayData<const char>(fileName);
    const int64_t length = chars ? ElementCount(fileName) : 0;
    // A negative extent can make the count negative; it has to be caught before the cast to size_t
    // turns it into a huge length.
    if (length <= 0)
        return {};
    const std::string_view path(chars, static_cast<std::size_t>(length));
    const std::size_t slash = path.rfind('/');
    const std::size_t start = slash == std::string_view::npos ? 0 : slash + 1;
    // Searches from the start of the path, not of the name, and takes the first hit. In
    // "a.pol3d/b.pol3d" that hit lies in the directory part.
    const std::size_t extension = path.find(kExtension);
    if (extension == std::string_view::npos)
        return {};
    const std::size_t end = extension + kExtension.size();
    // For a hit in the directory part, start lies behind end (8 against 7 in "a.pol3d/b.pol3d").
    // end - start would then wrap around to a huge unsigned length, so the result is empty and no
    // row is found.
    return start >= end ? std::string_view() : path.substr(start, end - start);
}

} // namespace

// A null or empty array, a path without the extension and an unknown name all end in 0, so the
// caller cannot tell them apart. "ktr-2p.pol3d" is at index 4 and gives 5.
int FindModelTableRow(const ZynNumericArray& fileName)
{
    const std::string_view baseName = BaseName(fileName);
    int found = 0;
    if (baseName.empty())
        return found;
    for (int r = 0; r < kModelTableRows; ++r) {
        // Both texts must agree over their full length. The loop goes on after a hit, which lets a
        // later row with the same name override an earlier one; a break here would reverse that.
        if (baseName == kModelRows[r].name)
            found = r + 1;
    }
    return found;
}

// Fills ZynModelParameters by position, so its member order and the two lists below must be
// changed together.
ZynModelParameters LookupModelParameters(const ZynNumericArray& fileName)
{
    const int row = FindModelTableRow(fileName);
    // -1000 lies far below the table's lowest levels (-6.91 for maxLevel2, about -8.01 for
    // clipLevel), so it cannot be mistaken for model data. The compressionRatio of 0.0 is outside
    // the table as well, whose smallest ratio is 1.5; code that divides by it has to check for the
    // fallback first.
    if (row == 0)
        return { -1000.0, -1000.0, 0.0, 0.0, 0.0, false, 0.0, 1000.0 };
    // Row 5 reads kModelRows[4]. Row 0 must have been handled before this line, or the index would
    // be -1.
    const ModelRow& m = kModelRows[row - 1];
    return { m.maxLevel2, m.clipLevel, m.overLimitOffset, m.compressionRatio, m.compressionThreshold,
        m.shelfEnabled, m.shelfGain, kShelfFrequency };
}

} // namespace ZynCore
