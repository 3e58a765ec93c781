// The substrate as typed: units and defaults of the lengths, the message of every entry that
// cannot be used, the batch tool's key=value form, and the presets.
#include "microstrip/SubstrateEntries.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "support/DecimalCommaLocale.h"

namespace qelmor {
namespace {

void ExpectNear(const Substrate& actual, const Substrate& expected) {
  EXPECT_NEAR(actual.RelativePermittivity, expected.RelativePermittivity,
              1e-12 * expected.RelativePermittivity);
  EXPECT_NEAR(actual.HeightMetres, expected.HeightMetres, 1e-12 * expected.HeightMetres);
  EXPECT_NEAR(actual.ThicknessMetres, expected.ThicknessMetres, 1e-12 * expected.HeightMetres);
  EXPECT_NEAR(actual.LossTangent, expected.LossTangent, 1e-15);
  EXPECT_NEAR(actual.Conductivity, expected.Conductivity, 1e-12 * expected.Conductivity);
}

TEST(ReadSubstrate, DefaultEntriesAreFr4) {
  const SubstrateReading reading = ReadSubstrate(SubstrateEntries{});
  ASSERT_TRUE(reading.Board) << reading.Message;
  EXPECT_TRUE(reading.Message.empty());
  EXPECT_EQ(*reading.Board, Substrate{});
  EXPECT_EQ(EntriesOf(Substrate{}), SubstrateEntries{});
}

// The height is in mm and the thickness in um when no unit follows; blanks are ignored.
TEST(ReadSubstrate, LengthUnits) {
  const struct {
    const char* Height;
    const char* Thickness;
    double HeightMetres, ThicknessMetres;
  } cases[] = {
      {"1.6", "35", 1.6e-3, 35e-6},
      {"1.6mm", "35um", 1.6e-3, 35e-6},
      {"1600um", "0.035mm", 1.6e-3, 35e-6},
      {"1600\xC2\xB5m", "17.5\xC2\xB5m", 1.6e-3, 17.5e-6},
      {"1600\xCE\xBCm", "18\xCE\xBCm", 1.6e-3, 18e-6},
      {"62mil", "1.4mil", 62 * 25.4e-6, 1.4 * 25.4e-6},
      {"0.0016m", "3.5E-5m", 1.6e-3, 35e-6},
      {" 0.813 mm ", "\t35 UM", 0.813e-3, 35e-6},
      {"1.6MM", "0", 1.6e-3, 0},
      {".5", "1E1", 0.5e-3, 10e-6},
      // The ends of the height's range, typed in other units.
      {"10um", "0", 10e-6, 0},
      {"50mm", "1mm", 50e-3, 1e-3},
      // As thick as the board is high.
      {"0.1", "100", 0.1e-3, 0.1e-3},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.Height) + " / " + c.Thickness);
    SubstrateEntries entries;
    entries.Height = c.Height;
    entries.Thickness = c.Thickness;
    const SubstrateReading reading = ReadSubstrate(entries);
    ASSERT_TRUE(reading.Board) << reading.Message;
    EXPECT_NEAR(reading.Board->HeightMetres, c.HeightMetres, 1e-12 * c.HeightMetres);
    EXPECT_NEAR(reading.Board->ThicknessMetres, c.ThicknessMetres, 1e-15);
  }
}

TEST(ReadSubstrate, UnusableEntriesNameTheQuantityAndRange) {
  const std::string er = "The relative permittivity er must be a number from 1 to 30; ";
  const std::string h =
      "The height h must be a length from 10 um to 50 mm (in mm when it has no "
      "unit); ";
  const std::string t =
      "The strip thickness t must be a length from 0 to the height h = 1.6 mm (in um when it has "
      "no unit); ";
  const std::string tand = "The loss tangent tan d must be a number from 0 to 0.1; ";
  const std::string sigma = "The conductivity sigma must be a number from 1E+05 to 1E+09 S/m; ";
  const struct {
    SubstrateEntries Entries;
    std::string Message;
  } cases[] = {
      {{"", "1.6", "35", "0.02", "5.8E+07"}, er + "the entry is empty."},
      {{"  ", "1.6", "35", "0.02", "5.8E+07"}, er + "the entry is empty."},
      {{"abc", "1.6", "35", "0.02", "5.8E+07"}, er + "\"abc\" is not."},
      // A decimal comma is not a number here, whatever the locale.
      {{"4,4", "1.6", "35", "0.02", "5.8E+07"}, er + "\"4,4\" is not."},
      {{"0.5", "1.6", "35", "0.02", "5.8E+07"}, er + "\"0.5\" is not."},
      {{"31", "1.6", "35", "0.02", "5.8E+07"}, er + "\"31\" is not."},
      {{"4.4mm", "1.6", "35", "0.02", "5.8E+07"}, er + "\"4.4mm\" is not."},
      {{"1E999", "1.6", "35", "0.02", "5.8E+07"}, er + "\"1E999\" is not."},
      {{"4.4", "0", "35", "0.02", "5.8E+07"}, h + "\"0\" is not."},
      {{"4.4", "9um", "0", "0.02", "5.8E+07"}, h + "\"9um\" is not."},
      {{"4.4", "51", "35", "0.02", "5.8E+07"}, h + "\"51\" is not."},
      {{"4.4", "1.6in", "35", "0.02", "5.8E+07"}, h + "\"1.6in\" is not."},
      {{"4.4", "mm", "35", "0.02", "5.8E+07"}, h + "\"mm\" is not."},
      {{"4.4", "-1.6", "35", "0.02", "5.8E+07"}, h + "\"-1.6\" is not."},
      {{"4.4", "1.6", "-1", "0.02", "5.8E+07"}, t + "\"-1\" is not."},
      {{"4.4", "1.6", "1.7mm", "0.02", "5.8E+07"}, t + "\"1.7mm\" is not."},
      {{"4.4", "1.6", "35oz", "0.02", "5.8E+07"}, t + "\"35oz\" is not."},
      {{"4.4", "1.6", "35", "-0.001", "5.8E+07"}, tand + "\"-0.001\" is not."},
      {{"4.4", "1.6", "35", "0.2", "5.8E+07"}, tand + "\"0.2\" is not."},
      {{"4.4", "1.6", "35", "2%", "5.8E+07"}, tand + "\"2%\" is not."},
      {{"4.4", "1.6", "35", "0.02", "5.8E+10"}, sigma + "\"5.8E+10\" is not."},
      {{"4.4", "1.6", "35", "0.02", "1000"}, sigma + "\"1000\" is not."},
      {{"4.4", "1.6", "35", "0.02", "copper"}, sigma + "\"copper\" is not."},
      // The first unusable entry is the one reported.
      {{"x", "y", "z", "0.02", "5.8E+07"}, er + "\"x\" is not."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Message);
    const SubstrateReading reading = ReadSubstrate(c.Entries);
    EXPECT_FALSE(reading.Board);
    EXPECT_EQ(reading.Message, c.Message);
  }
  // The thickness's range follows the height typed.
  const SubstrateReading thin = ReadSubstrate({"9.8", "0.254", "300", "0.0001", "4.1E7"});
  EXPECT_EQ(thin.Message,
            "The strip thickness t must be a length from 0 to the height h = 254 um (in um when it "
            "has no unit); \"300\" is not.");
}

TEST(ReadSubstrate, ConductivityMayCarryItsUnit) {
  for (const char* text : {"5.8E+07", "58000000", "5.8e7 S/m", "5.8E7s/m"}) {
    SubstrateEntries entries;
    entries.Conductivity = text;
    const SubstrateReading reading = ReadSubstrate(entries);
    ASSERT_TRUE(reading.Board) << text << ": " << reading.Message;
    EXPECT_EQ(reading.Board->Conductivity, 5.8e7) << text;
  }
}

// The boxes of a board read back as that board, the user's locale notwithstanding.
TEST(EntriesOf, ReadsBackAsTheBoardInAnyLocale) {
  const Substrate odd{2.94, 0.508e-3, 17.5e-6, 0.0012, 4.1e7};
  for (const Substrate& board : {Substrate{}, odd, kSubstratePresets[4].Board}) {
    const SubstrateReading reading = ReadSubstrate(EntriesOf(board));
    ASSERT_TRUE(reading.Board) << reading.Message;
    ExpectNear(*reading.Board, board);
  }
  EXPECT_EQ(EntriesOf(odd), (SubstrateEntries{"2.94", "0.508", "17.5", "0.0012", "4.1E+07"}));

  testing::DecimalCommaLocale locale;
  if (!locale.Active()) GTEST_SKIP() << testing::DecimalCommaLocale::kMissing;
  EXPECT_EQ(EntriesOf(odd), (SubstrateEntries{"2.94", "0.508", "17.5", "0.0012", "4.1E+07"}));
  const SubstrateReading reading = ReadSubstrate(EntriesOf(odd));
  ASSERT_TRUE(reading.Board) << reading.Message;
  ExpectNear(*reading.Board, odd);
  EXPECT_FALSE(ReadSubstrate({"2,94", "0.508", "17.5", "0.0012", "4.1E+07"}).Board);
}

TEST(ReadSubstrateOption, KeysInAnyOrderOverTheDefaults) {
  const struct {
    const char* Text;
    Substrate Board;
  } cases[] = {
      {"er=4.4,h=1.6mm,t=35um,tand=0.02,sigma=5.8e7", Substrate{}},
      {"sigma=4.1e7,tand=0.0001,t=3um,h=0.635mm,er=9.8", {9.8, 0.635e-3, 3e-6, 0.0001, 4.1e7}},
      {"er=3.55", {3.55, 1.6e-3, 35e-6, 0.02, 5.8e7}},
      {"h=32mil, ER = 2.2", {2.2, 32 * 25.4e-6, 35e-6, 0.02, 5.8e7}},
      {"h=0.813,t=17.5", {4.4, 0.813e-3, 17.5e-6, 0.02, 5.8e7}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Text);
    const SubstrateReading reading = ReadSubstrateOption(c.Text);
    ASSERT_TRUE(reading.Board) << reading.Message;
    ExpectNear(*reading.Board, c.Board);
  }
}

TEST(ReadSubstrateOption, MalformedOptionsAreRefused) {
  const std::string form =
      "give key=value pairs separated by commas, such as er=4.4,h=1.6mm,t=35um,tand=0.02.";
  const struct {
    const char* Text;
    std::string Message;
  } cases[] = {
      {"", "The substrate option has an empty entry: " + form},
      {"er=4.4,,h=1.6mm", "The substrate option has an empty entry: " + form},
      {"er=4.4,", "The substrate option has an empty entry: " + form},
      {"er=4,4", "\"4\" in the substrate option is not a key=value pair: " + form},
      {"4.4", "\"4.4\" in the substrate option is not a key=value pair: " + form},
      {"eps=4.4", "Unknown substrate key \"eps\": the keys are er, h, t, tand and sigma."},
      {"er=4.4,H=1mm,h=1.6mm", "The substrate key \"h\" is given twice."},
      {"er=", "The substrate key \"er\" has no value."},
      {"h=1.6mm,tand=", "The substrate key \"tand\" has no value."},
      // A value that is not usable gets the message of its box.
      {"er=40", "The relative permittivity er must be a number from 1 to 30; \"40\" is not."},
      {"t=2mm",
       "The strip thickness t must be a length from 0 to the height h = 1.6 mm (in um when it has "
       "no unit); \"2mm\" is not."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Text);
    const SubstrateReading reading = ReadSubstrateOption(c.Text);
    EXPECT_FALSE(reading.Board);
    EXPECT_EQ(reading.Message, c.Message);
  }
}

// Every preset is a board the entries accept, and shows in the boxes as itself.
TEST(SubstratePresets, FiveUsableBoardsFromTheirDatasheets) {
  for (const SubstratePreset& preset : kSubstratePresets) {
    SCOPED_TRACE(std::string(preset.Name));
    const SubstrateReading reading = ReadSubstrate(EntriesOf(preset.Board));
    ASSERT_TRUE(reading.Board) << reading.Message;
    ExpectNear(*reading.Board, preset.Board);
  }
  EXPECT_EQ(kSubstratePresets[0].Board, Substrate{});
  // The published design permittivities and heights of the two hydrocarbon-ceramic laminates.
  EXPECT_EQ(kSubstratePresets[1].Board.RelativePermittivity, 3.55);
  EXPECT_EQ(kSubstratePresets[1].Board.HeightMetres, 0.813e-3);
  EXPECT_EQ(kSubstratePresets[2].Board.RelativePermittivity, 3.66);
  EXPECT_EQ(kSubstratePresets[2].Board.HeightMetres, 0.762e-3);
}

}  // namespace
}  // namespace qelmor
