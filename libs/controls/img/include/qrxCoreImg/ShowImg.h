#pragma once

#include <qrxCoreImg/qrxcoreimg_export.h>

#include <QColor>
#include <QFrame>
#include <QString>
#include <QtGlobal>

#include <functional>
#include <memory>

class QLabel;

namespace qrx {

// Shows one picture file scaled into the control, proportions kept and centred, on a
// background colour; double-clicking the picture opens the file in the program the system
// associates with it.
//
// Inner widgets: "Label" (the loading text), "Contentor" (shows the picture stretched to its
// own size) and "ImagemInvisivel" (hidden, measures the picture).
//
// The properties a form stores are "Ficheiro", "CorDeFundo" and "BorderStyle"; the stored
// "BorderStyle" is Contentor's border (default 1), whereas BorderStyle() reads the control's
// own border, which Mostra and Reset set to 1 (single line).
class QRXCOREIMG_EXPORT ShowImg : public QFrame {
    Q_OBJECT
    Q_PROPERTY(QString Ficheiro READ Ficheiro WRITE setFicheiro)
    Q_PROPERTY(int BorderStyle READ BorderStyleContentor WRITE setBorderStyleContentor)
    Q_PROPERTY(QColor CorDeFundo READ CorDeFundo WRITE setCorDeFundo)

public:
    // Tells the person something (text, title); by default a message box with an OK button.
    using Aviso = std::function<void(const QString &texto, const QString &titulo)>;
    // Opens a file in its associated program; by default through the desktop services.
    using Abridor = std::function<bool(const QString &ficheiro)>;

    static constexpr qint32 ErroImagemInvalida = 481;

    explicit ShowImg(QWidget *parent = nullptr);
    ~ShowImg() override;

    // Loads and shows Ficheiro. False after an error, which the person was told about as
    // "Erro <n>" CR LF "(<description>)" CR LF "Na função Mostra do ShowImg".
    bool Mostra();
    // Clears the picture and Ficheiro; always 0.
    quint8 Reset();

    // The picture file; setting it loads nothing. A new control holds one double quote.
    QString Ficheiro() const;
    void setFicheiro(const QString &caminho);

    // The control's own border: 0 none, 1 single line.
    int BorderStyle() const;

    // The background Mostra and Reset apply; white by default.
    QColor CorDeFundo() const;
    void setCorDeFundo(const QColor &cor);

    // Contentor's border: 0 none, 1 single line (the default).
    int BorderStyleContentor() const;
    void setBorderStyleContentor(int estilo);

    QLabel *Label() const;
    QLabel *Contentor() const;
    QLabel *ImagemInvisivel() const;

    // An empty function restores the default.
    void setAviso(Aviso aviso);
    void setAbridor(Abridor abridor);

protected:
    bool eventFilter(QObject *objecto, QEvent *evento) override;

private:
    struct Dados;
    void setBorderStyle(int estilo);
    void colocaContentor();
    void aplicaFundo();
    void avisa(const QString &texto);
    std::unique_ptr<Dados> d;
};

} // namespace qrx
