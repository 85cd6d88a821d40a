#pragma once

namespace tavrel {

/// The texts of the process start screen and the execution screen in the text table:
/// Japanese ids, English ones 4000 above (text(language, id, 0)).
enum ProcessStartText {
    TxtNameExists = 3107,        ///< "The file already exists. Put the file name again again."
    TxtNameInputError = 3108,    ///< "File name input error", the title of name problems
    TxtSetModelFile = 4006,      ///< "Set the model file."
    TxtFileNotSet = 4007,        ///< "The file is not set. Set the file from the menu bar."
    TxtNewFileTitle = 4010,      ///< "Title of new file"
    TxtNewFileFailed = 4011,     ///< "The file was failed."
    TxtNoNameOrCancel = 4012,    ///< "Data uninput or Cancel"
    TxtNewFileExists = 4013,     ///< the same text as TxtNameExists, for a new database
    TxtNewFileInputError = 4014, ///< "File name input error", for a new database
    TxtNewFileMade = 4015,       ///< "The file was made."
    TxtExecution = 4100,         ///< "Execution", the execution screen's caption
    TxtModelType = 4101,         ///< "Model Type", the title of a button without steps
    TxtHeadingNo = 4102,         ///< "No"
    TxtHeadingMode = 4103,       ///< "Mode"
    TxtHeadingAction = 4104,     ///< "Action"
    TxtPage = 4162,              ///< "PAGE", followed by the page number
    TxtPrev = 4165,              ///< "Prev"
    TxtNext = 4166,              ///< "Next"
    TxtExit = 4168,              ///< "Exit"
    TxtEdit = 4169,              ///< "Edit", the pop-up's item
    TxtOpenDatabase = 4177,      ///< "The data base open.", the open dialog's title
};

} // namespace tavrel
