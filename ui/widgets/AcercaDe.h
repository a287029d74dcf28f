#pragma once

#include <QDialog>
#include <QString>

class QLabel;

namespace qrx {

// The About box: the program's title, its version text and its description, shown modal.
class AcercaDe : public QDialog {
    Q_OBJECT
public:
    explicit AcercaDe(QWidget *parent = nullptr);

    void setTitulo(const QString &titulo);
    void setVersao(const QString &versao);
    void setDescricao(const QString &descricao);

    QString titulo() const;
    QString versao() const;
    QString descricao() const;

    // Shows the box modal; returns once the person has closed it.
    void Mostra();

private:
    QLabel *m_titulo;
    QLabel *m_versao;
    QLabel *m_descricao;
};

} // namespace qrx
