#pragma once
// Message boxes from string ids or texts. The buttons, icons, results and the formatting of
// string-table texts are shared with the reporting seam below the windows.
#include "MessageReport.h"
#include "ResString.h"

#include <string>
#include <vector>

int AfxMessageBox(unsigned stringId, unsigned type = MB_OK, unsigned helpId = 0);
int AfxMessageBox(const std::string& text, unsigned type = MB_OK, unsigned helpId = 0);
// A message of the string table whose text was formatted (or completed) by the caller.
int AfxMessageBox(unsigned stringId, const std::string& text, unsigned type, unsigned helpId = 0);

// A box from string id formatted with arguments ("%1" style, or printf style); the call keeps
// the id, so that a scripted driver can tell the message.
int AfxMessageBoxFormat(unsigned stringId, const std::vector<std::string>& args, unsigned type = MB_OK);
int AfxMessageBoxPrintf(unsigned stringId, const std::vector<vorn::PrintfArg>& args, unsigned type = MB_OK);
