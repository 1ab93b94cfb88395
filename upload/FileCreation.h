// How the signature file is created when its name is already taken.
#pragma once

enum class EFileCreation {
    Replace,  // an existing file is emptied and written; a link is followed
    New,      // only a new file: a name already taken, a link too, fails with EEXIST
};
