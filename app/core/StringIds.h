#pragma once

namespace app {

// Ids of the program's built-in English strings. Each message key goes with
// the id of the same name wherever it is looked up.

constexpr int kNoBuiltInString = 0;

constexpr int IDS_ABOUTBOX = 101;
constexpr int IDS_ERR_USBOPEN = 102;
constexpr int IDS_ERR_USBOPEN_TIP = kNoBuiltInString; // no built-in text
constexpr int IDS_STATUS_GAGEREFRESHCOMPLETE = 103;
constexpr int IDS_STATUS_GAGEREFRESHFAILURE = 104;
constexpr int IDS_STR_FILESELECTTITLE = 105;
constexpr int IDS_ERR_SELECTBINFILE = 106;
constexpr int IDS_ERR_FILEOPEN = 107;
constexpr int IDS_STATUS_UPGRADECOMPLETE = 109;
constexpr int IDS_STATUS_UPGRADEFAILED = 110;
constexpr int IDS_ERR_USBSEND = 111;
constexpr int IDS_MSG_FILEEXISTS = 112;
constexpr int IDS_STATUS_BOOTLOADERCOMPLETE = 113;
constexpr int IDS_STATUS_GAGERESPONSE = 115;
constexpr int IDS_STATUS_GAGEERROR = 116;
constexpr int IDS_ERR_GAGESENDBUFF = 117;
constexpr int IDS_STATUS_SENTBYTES = 118;
constexpr int IDS_ERR_GAGE_TERMCOMMAND = 119;
constexpr int IDS_ERR_FILEDOWNLOAD = 120;
constexpr int IDS_STATUS_TOTALSENTBYTES = 121;
constexpr int IDS_STATUS_FILE_EXPORT_COMPLETE = 123;
constexpr int IDS_STATUS_FILE_EXPORT_NOTSUPPORTED = 124;
constexpr int IDS_ERR_GAGE_WRITECOMMAND = 125;
constexpr int IDS_ERR_GAGE_SENDLINE = 126;
constexpr int IDS_STATUS_FILE_IMPORT_NOTSUPPORTED = 127;
constexpr int IDS_STATUS_FILE_IMPORT_COMPLETE = 128;
constexpr int IDS_ERR_USBCONFIG = 129;
constexpr int IDS_ERR_USBINTERFACE = 130;
constexpr int IDS_MSG_LANGCHANGE_EFFECT = 131;
constexpr int IDS_MSG_FILEMERGE_SELECTFILES = 132;
constexpr int IDS_MSG_FILEMERGE_ENTERMERGEFILENAME = 133;
constexpr int IDS_ERR_FILEMERGE_FILECREATE_FAILURE = 134;
constexpr int IDS_MSG_FILEMERGE_MERGESUCCESS = 135;
constexpr int IDS_MSG_FILECREATE_ENTERFILENAME = 136;
constexpr int IDS_MSG_FILECREATE_MISMATCH_VALUE_TYPE = 137;
constexpr int IDS_MSG_FILECREAE_START_MORETHAN_END = 138;
constexpr int IDS_MSG_FILECREATE_LINEAR_STARTEND_CHECK_THK = 139;
constexpr int IDS_MSG_FILECREATE_LINEAR_STARTEND_CHECK_THKASCAN = 140;
constexpr int IDS_MSG_FILECREATE_2D_STARTEND_CHECK_THK = 141;
constexpr int IDS_MSG_FILECREATE_2D_STARTEND_CHECK_THKASCAN = 142;
constexpr int IDS_MSG_FILECREATE_3D_STARTEND_CHECK_THK = 143;
constexpr int IDS_MSG_FILECREATE_3D_STARTEND_CHECK_THKASCAN = 144;
constexpr int IDS_MSG_FILECREATE_BOILER_STARTEND_CHECK_THK = 145;
constexpr int IDS_MSG_FILECREATE_BOILER_STARTEND_CHECK_THKASCAN = 146;
constexpr int IDS_MSG_FILECREATE_1STINC_2NDINC_EQUAL = 147;
constexpr int IDS_MSG_FILECREATE_VALUE_1TO5000_ATOZZ = 148;
constexpr int IDS_MSG_FILECREATE_FILECREATED_SUCCESS = 149;
constexpr int IDS_MSG_FILE_INVALIDFILENAME = 150;
constexpr int IDS_MSG_FILECREATE_VALUE_ZENTA_ID = 151;
constexpr int IDS_MSG_FILECREATE_VALUE_ZENTA_FIELDS = 152;
constexpr int IDS_MSG_FIRST_DIMENSION_START_ID_ZERO_LENGTH = 153;
constexpr int IDS_MSG_FIRST_DIMENSION_START_ID_TOO_LONG = 154;
constexpr int IDS_MSG_FIRST_DIMENSION_END_ID_ZERO_LENGTH = 155;
constexpr int IDS_MSG_FIRST_DIMENSION_END_ID_DIFFERENT_LENGTH = 156;
constexpr int IDS_MSG_FIRST_DIMENSION_START_END_ID_CHARACTER_MISMATCH = 157;
constexpr int IDS_MSG_SECOND_DIMENSION_START_ID_ZERO_LENGTH = 158;
constexpr int IDS_MSG_SECOND_DIMENSION_START_ID_TOO_LONG = 159;
constexpr int IDS_MSG_SECOND_DIMENSION_END_ID_ZERO_LENGTH = 160;
constexpr int IDS_MSG_SECOND_DIMENSION_END_ID_DIFFERENT_LENGTH = 161;
constexpr int IDS_MSG_SECOND_DIMENSION_START_END_ID_CHARACTER_MISMATCH = 162;
constexpr int IDS_MSG_THIRD_DIMENSION_START_ID_ZERO_LENGTH = 163;
constexpr int IDS_MSG_THIRD_DIMENSION_START_ID_TOO_LONG = 164;
constexpr int IDS_MSG_THIRD_DIMENSION_END_ID_ZERO_LENGTH = 165;
constexpr int IDS_MSG_THIRD_DIMENSION_END_ID_DIFFERENT_LENGTH = 166;
constexpr int IDS_MSG_THIRD_DIMENSION_START_END_ID_CHARACTER_MISMATCH = 167;
constexpr int IDS_MSG_FIRST_DIMENSION_STEP_SIZE_TOO_LARGE = 168;
constexpr int IDS_MSG_SECOND_DIMENSION_STEP_SIZE_TOO_LARGE = 169;
constexpr int IDS_MSG_THIRD_DIMENSION_STEP_SIZE_TOO_LARGE = 170;
constexpr int IDS_MSG_FIRST_DIMENSION_STEP_SIZE_TOO_SMALL = 171;
constexpr int IDS_MSG_SECOND_DIMENSION_STEP_SIZE_TOO_SMALL = 172;
constexpr int IDS_MSG_THIRD_DIMENSION_STEP_SIZE_TOO_SMALL = 173;
constexpr int IDS_MSG_FIRST_DIMENSION_SIZE_TOO_BIG = 174;
constexpr int IDS_MSG_SECOND_DIMENSION_SIZE_TOO_BIG = 175;
constexpr int IDS_MSG_THIRD_DIMENSION_SIZE_TOO_BIG = 176;
constexpr int IDS_MSG_ARRAY_SIZE_TOO_LARGE = 177;
constexpr int IDS_MSG_FIRST_DIMENSION_START_END_IDS_INVALID = 178;
constexpr int IDS_MSG_SECOND_DIMENSION_START_END_IDS_INVALID = 179;
constexpr int IDS_MSG_THIRD_DIMENSION_START_END_IDS_INVALID = 180;
constexpr int IDS_MSG_FILECREATE_VALUE_ZENTA_CP = 181;
constexpr int IDS_MSG_FILE_INVALIDFILENAME_ZENTA = 182;
constexpr int IDS_MSG_FILECREATE_FILECREATED_FAILURE = 183;
constexpr int IDS_MSG_ID_CANNOT_BE_BLANK = 184;
constexpr int IDS_MSG_ID_DUPLICATE_STRING = 185;
constexpr int IDS_STATUS_FILE_CONVERSION_COMPLETE = 186;
constexpr int IDS_STATUS_FILE_CONVERSION_FAILED = 187;
constexpr int IDS_MSG_FILE_CONVERSION_NOT_SUPPORTED = 188;
constexpr int IDS_MSG_ID_MAX_LENGTH_ERROR = 189;
constexpr int IDS_MSG_FILECREATE_VALUE_MANUAL_ID = 190;
constexpr int IDS_MSG_FILECREATE_VALUE_STEP = 191;
constexpr int IDS_MSG_PARTIAL_FILE = 192;
constexpr int IDS_MSG_LABEL_STRING_LENGTH_ERROR = 193;
constexpr int IDS_MSG_STARTING_INDEX_ERROR = 194;
constexpr int IDS_MSG_FILECREATE_INC_EQUAL = 197;
constexpr int IDS_MSG_NUM_LOCATIONS_ERROR = 198;
constexpr int IDS_STR_FILEOPENTITLE = 199;
constexpr int IDS_STR_FILESAVETITLE = 200;
constexpr int IDS_MSG_INDEX_LOCATIONS_ERROR = 201;
constexpr int IDS_MSG_START_INDEX_LOCATIONS_ERROR = 202;
constexpr int IDS_MSG_END_INDEX_LOCATIONS_ERROR = 203;
constexpr int IDS_MSG_LOCATIONS_COUNT_ERROR = 204;
constexpr int IDS_MSG_LOCATION_STR_EMPTY = 205;
constexpr int IDS_MSG_LOCATION_STR_RANGE = 206;
constexpr int IDS_MSG_STARTING_NUMERICALPHA_ERROR = 207;
constexpr int IDS_MSG_STARTING_NUMERIC_ALPHA_CHARS = 208;
constexpr int IDS_MSG_DIM_LOCATION_LABELS_VALID_CHARS = 209;
constexpr int IDS_MSG_LOCATION_STR_ZERO_ERROR = 210;
constexpr int IDS_MSG_STEP_TOO_SMALL = 211;
constexpr int IDS_MSG_NO_ACTIVE_EXCEL_FILE = 212;
constexpr int IDS_MSG_EXCEL_START_ERROR = 213;
// A notes file holds a note that a template cannot carry as two cells, or
// one longer than the gauge's notes hold.
constexpr int IDS_MSG_FILECREATE_NOTES_LINE_INVALID = 224;
// Files chosen for a merge no longer match the first file they were matched with.
constexpr int IDS_MSG_FILEMERGE_FILECHANGED = 225;
// The file picked as the notes file is a data file of another type.
constexpr int IDS_MSG_FILECREATE_NOT_NOTES_FILE = 226;
// The boot image the program ships for the gauge cannot be used.
constexpr int IDS_ERR_BOOTIMAGE_UNUSABLE = 227;
// A command's reply did not come whole (cut off, or none at all).
constexpr int IDS_ERR_GAGE_NOREPLY = 228;
// The live readings page: what became of the spreadsheet, why a file or the
// office's start was refused.
constexpr int IDS_MSG_EXCEL_NEW_DOCUMENT = 240;
constexpr int IDS_MSG_EXCEL_OTHER_DOCUMENT = 241;
constexpr int IDS_MSG_EXCEL_FILE_UNREADABLE = 242;
constexpr int IDS_MSG_EXCEL_FILE_MISSING = 243;
constexpr int IDS_MSG_EXCEL_FILE_LINK = 244;
constexpr int IDS_MSG_EXCEL_FILE_NOT_REGULAR = 245;
constexpr int IDS_MSG_EXCEL_FILE_NOT_OPENED = 246;
constexpr int IDS_MSG_EXCEL_START_TIMEOUT = 247;
constexpr int IDS_MSG_EXCEL_OFFICE_ENDED = 248;
constexpr int IDS_MSG_EXCEL_NO_OFFICE = 249;
constexpr int IDS_MSG_EXCEL_NO_UNO = 250;
constexpr int IDS_MSG_EXCEL_NO_BRIDGE = 251;
constexpr int IDS_MSG_EXCEL_BRIDGE_LOST = 252;
constexpr int IDS_MSG_EXCEL_PROFILE_LINK = 253;
constexpr int IDS_MSG_EXCEL_REFUSED = 254;
// Readings not written, as the user is typing into the cell they were due in.
constexpr int IDS_MSG_EXCEL_NOT_WRITTEN_TYPING = 255;
// A folder, FIFO, device or socket has the name of a file about to be written.
constexpr int IDS_ERR_NAME_NOT_A_FILE = 256;
// Entries of the merge folder named like CSV files that are no regular files.
constexpr int IDS_MSG_FILEMERGE_NOT_FILES = 257;
// What stands at a name, as messages name it.
constexpr int IDS_STR_ENTRY_SYMBOLIC_LINK = 258;
constexpr int IDS_STR_ENTRY_FOLDER = 259;
constexpr int IDS_STR_ENTRY_FIFO = 260;
constexpr int IDS_STR_ENTRY_DEVICE = 261;
constexpr int IDS_STR_ENTRY_SOCKET = 262;
// A print did not come out whole.
constexpr int IDS_ERR_PRINT_FAILED = 263;
// Why a file is no firmware image.
constexpr int IDS_ERR_IMAGE_MISSING = 264;
constexpr int IDS_ERR_IMAGE_NOT_REGULAR = 266;
constexpr int IDS_ERR_IMAGE_EMPTY = 267;
constexpr int IDS_ERR_IMAGE_TOO_LARGE = 268;
constexpr int IDS_ERR_IMAGE_UNREADABLE = 269;
// The firmware upgrade's progress and the file it sends next.
constexpr int IDS_STATUS_SENT_BYTES_COUNT = 270;
constexpr int IDS_STATUS_DOWNLOADING_FILE = 271;
// Why a print into a file failed, after IDS_ERR_PRINT_FAILED and the file.
constexpr int IDS_STR_PRINT_NO_FOLDER = 272;
constexpr int IDS_STR_PRINT_NOT_WRITABLE = 273;
constexpr int IDS_STR_PRINT_NOT_WHOLE = 274;
// A file the user may not write has the name of a file about to be written.
constexpr int IDS_ERR_FILE_WRITE_PROTECTED = 275;
// A setting the user changed that Settings.ini cannot take.
constexpr int IDS_MSG_SETTINGS_NOT_SAVED = 276;
// A data file that loaded but holds no reading the data view can show.
constexpr int IDS_MSG_DATAVIEW_NO_READINGS = 280;
// A file to open that another office holds (its lock file is beside it).
constexpr int IDS_MSG_EXCEL_FILE_IN_USE = 281;
// A line of a file to merge whose values the merge cannot place, by why:
// its header line names no column, or puts a label over another's column,
// a value under no label would stand under one, a value would go into a cell
// that holds another, or the line has no line of the first file to go into.
constexpr int IDS_MSG_FILEMERGE_NO_COLUMN = 282;
constexpr int IDS_MSG_FILEMERGE_LABEL_TAKEN = 300;
constexpr int IDS_MSG_FILEMERGE_NO_LABEL = 301;
constexpr int IDS_MSG_FILEMERGE_VALUE_TAKEN = 302;
constexpr int IDS_MSG_FILEMERGE_NO_LINE = 303;
// Lines of a data file that the data view could not read: their count, the
// first one's number (the line itself follows).
constexpr int IDS_MSG_DATAVIEW_UNREAD_LINES = 310;
// Why a file was not read: it holds more than its reader takes.
constexpr int IDS_STR_FILE_LARGER_THAN = 330;
// A page's work on a file ran out of memory.
constexpr int IDS_ERR_FILE_NO_MEMORY = 331;
// A page waits for a gauge that still sends before its command, and gives
// up one that does not stop.
constexpr int IDS_STATUS_GAGE_STILL_SENDING = 350;
constexpr int IDS_ERR_GAGE_NEVER_QUIET = 351;
// The folder of a file about to be written does not let the user put it
// there: a folder the user may not write, another user's file in a sticky folder.
constexpr int IDS_ERR_FOLDER_NOT_WRITABLE = 360;
constexpr int IDS_ERR_FILE_OF_ANOTHER_USER = 361;
// The live readings page: readings kept out of the due cell the user filled,
// and a start the page's ten documents leave no room for.
constexpr int IDS_MSG_EXCEL_NOT_WRITTEN_FILLED = 370;
constexpr int IDS_MSG_EXCEL_TOO_MANY_DOCUMENTS = 371;
// No home folder is known at start, and what cannot be used without it.
constexpr int IDS_MSG_NO_HOME_FOLDER = 380;
constexpr int IDS_MSG_NO_HOME_SETTINGS = 381;
constexpr int IDS_MSG_NO_HOME_DATA_FOLDER = 382;

} // namespace app
