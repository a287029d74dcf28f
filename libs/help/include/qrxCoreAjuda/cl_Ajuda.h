#pragma once

#include <qrxCoreAjuda/qrxcoreajuda_export.h>

#include <QString>

namespace qrx {

class frmAjuda;

// Shows a program's help text (an RTF file) in a window of its own, in which the text can
// also be edited and saved; saving may be protected by a password the client supplies.
class QRXCOREAJUDA_EXPORT cl_Ajuda {
public:
    bool Precisa_Password() const { return m_precisaPassword; }
    void setPrecisa_Password(bool valor) { m_precisaPassword = valor; }
    QString password() const { return m_password; }
    void setPassword(const QString &valor) { m_password = valor; }

    // Opens a new help window on the file and returns at once; the window lives until the
    // person closes it and then deletes itself. Needs a QApplication.
    frmAjuda *Mostra_Ajuda(const QString &Ficheiro);

private:
    bool m_precisaPassword = false;
    QString m_password;
};

} // namespace qrx
