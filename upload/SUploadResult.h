// How one run of the Upload command ended, for front ends that act on it (a console program's
// exit status, a round's report) rather than on the messages already shown.
#pragma once

#include <string>

enum class EUploadEnd {
    Complete,            // every sample is in the file
    NoDevice,            // no device line was given
    NoFileName,          // the file name was empty
    CantOpenVfd,         // the device or its VFD did not open
    TestModeDeclined,    // no SIG_FLAGS, and test mode was declined
    ReadFailed,          // SIG_FLAGS, SIG_COUNTER or SAMPLE_TIME could not be read
    IncompleteDeclined,  // the signature is not complete, and going on was declined
    SummaryDeclined,     // the summary question was declined
    CantCreateFile,      // the file could not be created
    WriteFailed,         // a write to the file failed; the whole rows before it are kept
    SampleFailed,        // SIG_INDEX or SIG_DATA failed at sample nRows
    Stopped,             // the front end stopped the loop at sample nRows
};

// What an end comes to, for a front end that sums a run up: an exit status, a round's report.
enum class EUploadOutcome {
    Complete,          // every sample is in the file, every value a finite number
    NotFinite,         // every sample is in the file, some value is not a finite number
    NoSignatureBlock,  // none was found and test mode was declined
    Declined,          // a question about the signature was answered no
    NoDevice,
    NoFileName,
    BusFailed,  // a library call failed, or the search for the block may have missed it
    FileFailed,
    SamplesFailed,  // a sample could not be read; the rows before it are in the file
    Stopped,
};

struct SUploadResult {
    EUploadEnd eEnd = EUploadEnd::Complete;
    int nRows = 0;   // whole rows in the file
    int nCount = 0;  // samples the device holds, once SIG_COUNTER has been read
    bool bTestMode = false;
    // The file's path once a create was tried: the request's, or with NextFree the name it got
    // to, which a failure to create is about.
    std::string strFile;
    // With TestModeDeclined: a library call failed while looking for SIG_FLAGS, so the device
    // may well have a signature block after all.
    bool bSearchFault = false;
    // With TestModeDeclined or in test mode: the VFD listed as many blocks as one list call
    // holds, so a signature block may lie past them.
    bool bBlockListFull = false;
    // With CantCreateFile or WriteFailed: the system's reason, and whether another program is
    // writing the file.
    std::string strFileError;
    bool bFileLocked = false;
    // With WriteFailed: the check once closed found the name no longer holds what was written,
    // so no file of this upload is there to name.
    bool bFileLost = false;
    // A value the device gave that is not a finite number, or a sample time not above 0, as
    // the warning shown says; empty when every value is one. The file holds them as given.
    std::string strNotFinite;

    EUploadOutcome Outcome() const {
        switch (eEnd) {
            case EUploadEnd::Complete:
                return strNotFinite.empty() ? EUploadOutcome::Complete : EUploadOutcome::NotFinite;
            case EUploadEnd::NoDevice:
                return EUploadOutcome::NoDevice;
            case EUploadEnd::NoFileName:
                return EUploadOutcome::NoFileName;
            case EUploadEnd::TestModeDeclined:
                return bSearchFault || bBlockListFull ? EUploadOutcome::BusFailed
                                                      : EUploadOutcome::NoSignatureBlock;
            case EUploadEnd::IncompleteDeclined:
            case EUploadEnd::SummaryDeclined:
                return EUploadOutcome::Declined;
            case EUploadEnd::CantCreateFile:
            case EUploadEnd::WriteFailed:
                return EUploadOutcome::FileFailed;
            case EUploadEnd::SampleFailed:
                return EUploadOutcome::SamplesFailed;
            case EUploadEnd::Stopped:
                return EUploadOutcome::Stopped;
            case EUploadEnd::CantOpenVfd:
            case EUploadEnd::ReadFailed:
                break;
        }
        return EUploadOutcome::BusFailed;
    }

    // Whether a file was created and its header written.
    bool FileWritten() const {
        return eEnd == EUploadEnd::Complete || eEnd == EUploadEnd::WriteFailed ||
               eEnd == EUploadEnd::SampleFailed || eEnd == EUploadEnd::Stopped;
    }
};
