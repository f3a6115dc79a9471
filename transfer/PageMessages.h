#pragma once
// The message boxes the transfer and merge pages share: a message looked up
// by key (built-in English as the fallback), the overwrite question, the
// file-error box and the box of a writer's outcome.
#include "TransferOutcome.h"
#include "core/CString.h"

CString PageMessage(const char* key, int builtInId);

// "File already exists. Do you want to overwrite?" with Yes and No: true for Yes.
bool AskOverwrite();

void ShowFileOpenError(const CString& path);

// Nothing for an outcome without a message.
void ShowOutcome(const transfer::Outcome& outcome);
