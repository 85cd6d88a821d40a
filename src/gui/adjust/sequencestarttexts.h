#pragma once

namespace tavrel {

/// The texts of the sequence start screen in the text table: Japanese ids, English ones 4000
/// above (text(language, id, 0)).
enum SequenceStartText {
    TxtNameExists = 3107,       ///< "The file already exists. Put the file name again again."
    TxtNameInputError = 3108,   ///< "File name input error", the title of name problems
    TxtSetModelFile = 4006,     ///< "Set the model file."
    TxtFileNotSet = 4007,       ///< "The file is not set. Set the file from the menu bar."
    TxtNewFileTitle = 4010,     ///< "Title of new file"
    TxtNewFileFailed = 4011,    ///< "The file was failed."
    TxtNoNameOrCancel = 4012,   ///< "Data uninput or Cancel"
    TxtNewFileExists = 4013,    ///< the same text as TxtNameExists, for a new database
    TxtNewFileInputError = 4014, ///< "File name input error", for a new database
    TxtNewFileMade = 4015,      ///< "The file was made."
    TxtModelType = 4161,        ///< "Model Type:"
    TxtSetModelName = 4163,     ///< "Set the model name."
    TxtOpenDatabase = 4177,     ///< "The data base open.", the open dialog's title
};

} // namespace tavrel
