/*
 * Builds the text of a detailed export piece by piece. DetailedHead and NotesSection open a file,
 * and ReadingHeader puts an empty line and a column line before the readings. Each row builder is
 * followed by the block its ON cells call for: Waveform3D, Waveform4D or BScanTableLines. Those
 * blocks end with the reading header again unless `last` is set, so a caller loops over readings
 * and passes `last` only for the final one. The setup builders close the file, and each builder of
 * whole lines ends with a line end, so pieces join by plain concatenation.
 */
#pragma once
// Text in the shape of the converter's detailed CSV output (LF line ends), for
// the loader's tests, its fuzz corpus and its benchmark. Written from the
// converter's line formats, not from its code.
#include <cstdio>
#include <string>
#include <vector>

namespace dataview_test {

// Fills up to four %d conversions from a, b, c and d, and ignores the arguments the format does
// not use. Output longer than 127 characters is cut at the buffer. Example:
// Format("[%d][%d][%d]\n,", 21, 1, 2) gives "[21][1][2]", a line end and a comma.
inline std::string Format(const char* format, int a, int b = 0, int c = 0, int d = 0) {
    char buffer[128];
    std::snprintf(buffer, sizeof buffer, format, a, b, c, d);
    return buffer;
}

// Gives repeatable values from 0 to 255 that differ by seed. Seed 1 gives 13, 20, 27 and so on,
// and each further seed shifts every value by 13, modulo 256.
inline std::vector<int> Samples(int count, int seed) {
    std::vector<int> samples;
    for (int i = 0; i < count; ++i)
        samples.push_back((i * 7 + seed * 13) % 256);
    return samples;
}

// "%d," per sample, "\n," after every tenth sample and once more after the last.
inline std::string SampleLines(const std::vector<int>& samples) {
    std::string text;
    for (std::size_t i = 0; i < samples.size(); ++i) {
        text += std::to_string(samples[i]) + ",";
        if ((i + 1) % 10 == 0)
            text += "\n,";
    }
    // The last line end and comma leave the next line begun with a comma, the empty first cell
    // that a following title or settings line needs. For example, 21 samples give lines of 10, 10
    // and 1 samples. A count that is a multiple of ten also leaves a line holding only a comma.
    return text + "\n,";
}

// Each row builder writes one cell under each name: 18 for the corrosion line and 14 for the flaw
// line.
inline const char* kCorrosionHeader =
    "ID,THICKNESS,UNITS,ALARM,DIFF,GAIN,FAST,NOTE #,SETUP #,MEAS MODE,B SCAN,"
    "A SCAN,MEASUREMENT,TYPE,MEASUREMENT,TYPE,MEASUREMENT,TYPE";
inline const char* kPrecisionHeader =
    "ID,THICKNESS,UNITS,ALARM,FAST,NOTE #,SETUP #,B SCAN,A SCAN,MEASUREMENT,TYPE,"
    "MEASUREMENT,TYPE,MEASUREMENT,TYPE";
inline const char* kFlawHeader = "ID,UNITS,MEAS BOX 1,VALUE,MEAS BOX 2,VALUE,MEAS BOX 3,VALUE,SETUP,NOTES,"
                                 "A SCAN,B SCAN,GATE1 ALARM,GATE2 ALARM";

// Identification, 2D header names and value line, description lines.
inline std::string DetailedHead(const char* productCode, int readings, int setups) {
    std::string text = std::string("ZOD: 1,PRODUCT: ") + productCode + ",VERSION: V3.03.03\n";
    text += "FILENAME,TYPE,FILE VERSION,PREFIX,START COL,START ROW,END COL,END ROW,1ST INC,COL STEP,"
            "ROW STEP,PATTERN,# ID,# SETUP,# NOTES,CREATED,LAST SAVED\n";
    // The readings and setups counts go into the # ID and # SETUP cells. # NOTES is 16, the number
    // of designator lines NotesSection writes. An empty line follows the value line.
    text += "FILE-NAME.CSV,2D,29,,A,1,B,9,ROW,1,1,STANDARD," + std::to_string(readings) + "," +
            std::to_string(setups) + ",16,0/0/65516 0:0,0/0/65516 0:0\n\n";
    return text + "DESCRIPTION:,TANK 4\nLOCATION:,NORTH\nINSPECTOR ID:,JD\n";
}

inline std::string NotesSection(const std::vector<std::string>& notes) {
    std::string text = "\nNOTES DESIGNATOR,NOTE TEXT\n";
    // Always writes the sixteen designators A to P. Notes past the sixteenth are dropped, and a
    // designator without a note gets an empty text cell, as in "C,".
    for (int k = 0; k < 16; ++k) {
        text += char('A' + k);
        text += "," + (k < static_cast<int>(notes.size()) ? notes[k] : std::string()) + "\n";
    }
    return text;
}

inline std::string ReadingHeader(const char* names) {
    return std::string("\n") + names + "\n";
}

inline std::string CorrosionRow(const std::string& id, const char* bScan, bool aScan) {
    // GAIN holds "STD " with its trailing blank, and the first MEASUREMENT and TYPE pair is left
    // empty. bScan is written as given, while aScan picks ON or OFF.
    return id + ",0.250,IN,OFF,OFF,STD ,OFF,AC,0,STD," + bScan + "," + (aScan ? "ON" : "OFF") +
           ",,,0.240,MIN,0.260,MAX\n";
}

inline const char* kCorrosionSettings =
    "DELAY=0.000IN,RANGE=1.000IN,RECT= RF ,ZOOM=OFF,FREEZE=OFF,MB BLANK=3,IF BLANK=0,MARKER1=10,"
    "MARKER2=20,WAVEFORM=FILLED";

// The waveform block of a thickness gauge; the reading header follows unless last.
inline std::string Waveform3D(int points, int seed, bool last) {
    std::string text =
        ",MAX DATA " + Format("[%d][%d][%d]\n,", points, 1, 2) + SampleLines(Samples(points, seed));
    text += "\n,MIN DATA " + Format("[%d][%d][%d]\n,", points, 1, 2) + SampleLines(Samples(points, seed + 1));
    // The settings line starts on the comma that SampleLines left open, so it reads as an empty
    // cell followed by the settings.
    text += std::string(kCorrosionSettings) + "\n";
    return last ? text : text + ReadingHeader(kCorrosionHeader);
}

inline std::string BScanTableLines(int points, const char* readingHeader, bool last) {
    std::string text = ",BSCAN INDEX,THICKNESS,UNITS,ALARM,MIN/MAX\n";
    for (int i = 1; i <= points; ++i)
        text += Format(",%d,0.%03d,IN,OFF,", i, 200 + i) + (i == 2 ? "MIN" : " ") + "\n";
    return last ? text : text + ReadingHeader(readingHeader);
}

inline std::string FlawRow(const std::string& id, bool aScan, bool bScan) {
    return id + ",IN,GATE 1 THICKNESS,0.250,,,,,0,AC," + (aScan ? "ON" : "OFF") + "," +
           (bScan ? "ON" : "OFF") + ",OFF,ON\n";
}

// The waveform block of the flaw detector, with or without PEAK samples and DAC table.
inline std::string Waveform4D(int points, bool peak, bool dac, bool last) {
    // MAX, MIN and PEAK always use seeds 5, 6 and 7, so every flaw reading gets the same samples.
    std::string text =
        ",MAX DATA " + Format("[%d][%d][%d][%d]\n,", points, 3, 1, 2) + SampleLines(Samples(points, 5));
    text += "\n,MIN DATA " + Format("[%d][%d][%d][%d]\n,", points, 3, 1, 2) + SampleLines(Samples(points, 6));
    if (peak)
        text += "\n,PEAK MAX DATA " + Format("[%d][%d][%d][%d]\n,", points, 3, 1, 2) +
                SampleLines(Samples(points, 7));
    text += "\n,GATE 1 MTI,1234\n,GATE 1 DETECTION AMPLITUDE,200\n,GATE 2 MTI,LOS\n,GATE 2 DETECTION "
            "AMPLITUDE,LOS\n";
    // The gate lines follow a line holding only a comma. The DAC block, when asked for, comes
    // after an empty line and holds its mode, a column line and three points.
    if (dac)
        text += "\n,DAC,ASME\n,THICKNESS,AMPLITUDE,DETECTION COUNT\n,0.000 IN,400,0\n,0.500 IN,300,812\n"
                ",1.000 IN,200,1624\n";
    // This empty line, together with the one ReadingHeader adds, leaves two empty lines before the
    // next column line.
    text += "\n";
    return last ? text : text + ReadingHeader(kFlawHeader);
}

inline std::string CorrosionSetups(int count) {
    std::string text = "\nSETUP #,UNITS,VELOCITY,COATING VELOCITY,DIFF TYPE,DIFF REF,ALARM TYPE,LOW ALARM,"
                       "HIGH ALARM,ALARM %,BS RANGE,GAIN,TRANSDUCER,MB_BLANK,IF_BLANK,BS RESOLUTION,"
                       "TEMPERATURE COMPENSATION,TEMPERATURE COEFFICIENT,TEMPERATURE CALIBRATION,"
                       "COATING THICKNESS,MEASUREMENT TYPE\n";
    // Setup numbers run from 0 to count minus 1, and each row has one cell under each of the 21
    // names. With count 0, only the header line is written.
    for (int s = 0; s < count; ++s)
        text += std::to_string(s) + ",IN,0.23300,0.23300,OFF,0.000,OFF,0.000,0.000,0,1.000,STD ,D790,0,0,"
                                    "0.001,OFF,+0.00000,70F,OFF,THICKNESS\n";
    return text;
}

inline std::string FlawSetup(int number, const char* velocity) {
    // Writes one block of key and value lines, opened by SETUP and its number after an empty line.
    // The DELAY and RANGE values keep a leading blank after the comma.
    return "\nSETUP," + std::to_string(number) + "\nUNITS,IN\nRESOLUTION,0.01 IN\nVELOCITY," + velocity +
           "\nDELAY, 0.00 IN\nRANGE, 2.00 IN\nDAC,ON\nDAC MODE,ASME\n";
}

} // namespace dataview_test
