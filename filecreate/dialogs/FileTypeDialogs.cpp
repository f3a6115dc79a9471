/*
 * Chooses and builds the file-type dialog for a type row and a model. A table holds one row per
 * type row, with one factory for classic models, one for the family models and one for the
 * magnetic model; a null factory means that kind of model has no dialog for the type.
 * MakeFileTypeDialog matches the type row without regard to case and picks the column from the
 * model. It then hands the new dialog the product name, the type word, the product row and the
 * clock, all before the dialog is shown.
 */
#include "filecreate/dialogs/FileTypeDialogs.h"

#include "core/Ascii.h"
#include "filecreate/dialogs/FileType2D.h"
#include "filecreate/dialogs/FileType2DCPZenta.h"
#include "filecreate/dialogs/FileType2DManualZenta.h"
#include "filecreate/dialogs/FileType2DZenta.h"
#include "filecreate/dialogs/FileType3D.h"
#include "filecreate/dialogs/FileType3DZenta.h"
#include "filecreate/dialogs/FileTypeBoiler.h"
#include "filecreate/dialogs/FileTypeBoilerZenta.h"
#include "filecreate/dialogs/FileTypeLinear.h"
#include "filecreate/dialogs/FileTypeLinearZenta.h"
#include "filecreate/dialogs/FileTypeManualGridZenta.h"
#include "filecreate/dialogs/FileTypeManualZenta.h"
#include "filecreate/dialogs/FileTypeNotes.h"

namespace filecreate {

namespace {

using Factory = std::unique_ptr<CFileTypeDialog> (*)(const FileTypeDialogServices&);

template <class Dialog> std::unique_ptr<CFileTypeDialog> Make(const FileTypeDialogServices&) {
    // Ordinary dialogs need none of the services.
    return std::make_unique<Dialog>();
}

// The manual grid dialogs need the location-name dialog.
template <class Dialog>
std::unique_ptr<CFileTypeDialog> MakeManualGrid(const FileTypeDialogServices& services) {
    // Without the location-name service no manual-grid dialog is built, so the caller gets null,
    // just as for an unsupported type.
    if (!services.locationNames)
        return nullptr;
    auto dialog = std::make_unique<Dialog>();
    dialog->m_editLocationNames = services.locationNames;
    return dialog;
}

// One row per type row of the lists: the type word and the dialog of each
// kind of model (classic, the three family models, the magnetic model).
struct DialogRow {
    const char* typeRow;
    const char* typeWord;
    Factory classic, family, magnetic;
};

// Different type rows can share one type word; for example, "2D + CUSTOM POINTS" hands "2D" to its
// dialog.
constexpr DialogRow kDialogs[] = {
    {"LINEAR", "LINEAR", Make<CFileTypeLinear>, Make<CFileTypeLinearZENTA>, Make<CFileTypeLinearZENTA>},
    {"LINEAR + CUSTOM POINTS", "LINEAR", nullptr, Make<CFileTypeLinearCPZENTA>, Make<CFileTypeLinearCPZENTA>},
    {"2D", "2D", Make<CFileType2D>, Make<CFileType2DZENTA>, Make<CFileType2DZENTA>},
    {"2D + CUSTOM POINTS", "2D", nullptr, Make<CFileType2DCPZENTA>, Make<CFileType2DCPZENTA>},
    {"2D MANUAL", "2D MANUAL", MakeManualGrid<CFileType2DManualZENTA>, MakeManualGrid<CFileType2DManualZENTA>,
     MakeManualGrid<CFileType2DManualZENTA>},
    {"3D", "3D", Make<CFileType3D>, Make<CFileType3DZENTA>, Make<CFileType3DZENTA>},
    {"BOILER", "BOILER", Make<CFileTypeBoiler>, Make<CFileTypeBoilerZENTA>, nullptr},
    {"MANUAL", "MANUAL", nullptr, Make<CFileTypeManualZENTA>, Make<CFileTypeManualZENTA>},
    {"3D MANUAL", "3D MANUAL", nullptr, MakeManualGrid<CFileType3DManualZENTA>, nullptr},
    {"4D MANUAL", "4D MANUAL", nullptr, MakeManualGrid<CFileType4DManualZENTA>, nullptr},
    {"NOTES", "NOTES", nullptr, Make<CFileTypeNotes>, nullptr},
};

} // namespace

std::unique_ptr<CFileTypeDialog> MakeFileTypeDialog(std::string_view typeRow, const CString& modelName,
                                                    const filecreate::GaugeModel* productRow,
                                                    const FileTypeDialogServices& services) {
    const filecreate::GaugeModel* model = filecreate::FindGaugeModel(modelName);
    // A model counts as ZOD only when it is found and fixedModelName is set; an unknown name uses
    // the classic column.
    const bool zod = model && model->fixedModelName;
    for (const DialogRow& row : kDialogs) {
        if (!ascii::EqualsNoCase(row.typeRow, typeRow))
            continue;
        // For example, BOILER with the magnetic model picks a null factory, so the result is null.
        const Factory make = !zod ? row.classic : model->IsMagnetic() ? row.magnetic : row.family;
        std::unique_ptr<CFileTypeDialog> dialog = make ? make(services) : nullptr;
        if (dialog) {
            dialog->m_strProduct = modelName;
            dialog->m_strType = row.typeWord;
            dialog->m_pProductRow = productRow;
            dialog->m_localTime = services.localTime;
        }
        // The first matching row decides the result; a null dialog is returned without trying
        // later rows.
        return dialog;
    }
    // A type row that matches no row of the table gives null.
    return nullptr;
}

} // namespace filecreate
