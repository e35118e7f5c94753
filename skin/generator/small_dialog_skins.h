// The profile dialog's skin (Profile.ini and its three pictures) and the
// firmware update dialog's skin (UpdateDlg.ini and its two pictures). Their
// buttons draw no captions, so the labels are part of the pictures.
#pragma once

#include <QImage>

#include "output_folder.h"
#include "paint_kit.h"

namespace quovex::skin_gen {

QImage DrawProfilePicture(Look look);
QImage DrawUpdatePicture(Look look);

void GenerateProfileSkin(OutputFolder& out);
void GenerateUpdateSkin(OutputFolder& out);

// The profile-per-program dialog (AppRules.ini and its three pictures): its
// buttons carry the program's captions, so the pictures hold faces only.
QImage DrawAppRulesPicture(Look look);
void GenerateAppRulesSkin(OutputFolder& out);

}  // namespace quovex::skin_gen
