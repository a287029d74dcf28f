// Binding, first paint and grouping of a 50,000-row document list on the offscreen platform.
// Run: QT_QPA_PLATFORM=offscreen ./bench_grid [linhas]
#include "DocumentGrid.h"
#include "Recordset.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLocale>
#include <QPixmap>
#include <QString>
#include <QTextStream>

#include <cstdio>

namespace {

// Every row is built in memory: with 700 distinct codes and 5 types, grouping by Tipo gives 5
// groups; row i = 0 is marked, type FA, number 1, code 1000, with no Processo.
qrx::Recordset listaGrande(int linhas)
{
    using qrx::Recordset;
    Recordset rs;
    rs.appendField(QStringLiteral("Sel"), QMetaType::Bool);
    rs.appendField(QStringLiteral("Tipo"), QMetaType::QString);
    rs.appendField(QStringLiteral("Número"), QMetaType::Int);
    rs.appendField(QStringLiteral("Código"), QMetaType::QString);
    rs.appendField(QStringLiteral("Nome"), QMetaType::QString);
    rs.appendField(QStringLiteral("Processo"), QMetaType::QString);
    rs.appendField(QStringLiteral("PDF"), QMetaType::QString);
    rs.appendField(QStringLiteral("Total"), QMetaType::Double);
    rs.appendField(QStringLiteral("Peso"), QMetaType::Double);
    rs.appendField(QStringLiteral("Data"), QMetaType::QString);
    rs.appendField(QStringLiteral("Serie"), QMetaType::QString);
    rs.appendField(QStringLiteral("Ano"), QMetaType::Int);
    rs.open();
    const QString tipos[] = {QStringLiteral("FA"), QStringLiteral("GR"), QStringLiteral("NC"),
                             QStringLiteral("VD"), QStringLiteral("TR")};
    for (int i = 0; i < linhas; ++i) {
        rs.addNew();
        rs.setValue(0, i % 3 == 0);
        rs.setValue(1, tipos[i % 5]);
        rs.setValue(2, i + 1);
        rs.setValue(3, QString::number(1000 + i % 700));
        rs.setValue(4, QStringLiteral("Cliente número %1").arg(i % 700));
        // Every fourth row has an empty Processo, the rest P- followed by the row index.
        rs.setValue(5, i % 4 == 0 ? QString() : QStringLiteral("P-%1").arg(i));
        rs.setValue(6, QString());
        rs.setValue(7, (i % 10000) * 1.37);
        rs.setValue(8, (i % 97) * 0.25);
        rs.setValue(9, QStringLiteral("2024-01-%1").arg(1 + i % 28, 2, 10, QLatin1Char('0')));
        rs.setValue(10, QStringLiteral("A"));
        rs.setValue(11, 2024);
        rs.update();
    }
    // The cursor goes back to the first row before the recordset is handed to the grid.
    rs.moveFirst();
    return rs;
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Portugal));
    // Without an argument 50,000 rows are built; text that does not parse gives 0 rows.
    const int linhas = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 50000;
    QTextStream saida(stdout);

    qrx::Recordset rs = listaGrande(linhas);
    qrx::DocumentGrid grelha;
    grelha.FormataGrelha();
    grelha.resize(1200, 700);
    // The grid is shown before the clock starts, so window creation is not counted in the binding
    // time.
    grelha.show();

    QElapsedTimer relogio;
    relogio.start();
    // The recordset is moved into the grid; rs is not used afterwards.
    grelha.bind(std::move(rs));
    grelha.adicionaColunaCheckBox(505);
    grelha.setFormato(grelha.coluna(QStringLiteral("Total")), QStringLiteral("###,###.##"));
    grelha.setFormato(grelha.coluna(QStringLiteral("Peso")), QStringLiteral("##0.00"));
    grelha.setOculta(grelha.coluna(QStringLiteral("Serie")), true);
    grelha.setOculta(grelha.coluna(QStringLiteral("Ano")), true);
    // This time covers binding plus the column settings that follow it.
    const qint64 ligar = relogio.nsecsElapsed();
    relogio.restart();
    // grab forces a full paint of the grid, so the time is that of the first paint.
    const QPixmap primeira = grelha.grab();
    const qint64 pintar = relogio.nsecsElapsed();

    relogio.restart();
    grelha.agrupaPor(QStringLiteral("Tipo"));
    const qint64 agrupar = relogio.nsecsElapsed();
    relogio.restart();
    const QPixmap agrupada = grelha.grab();
    const qint64 pintarAgrupada = relogio.nsecsElapsed();

    relogio.restart();
    // The output labels this as a second grouping level under Tipo, giving up to 700 codes within
    // each type.
    grelha.agrupaPor(QStringLiteral("Código"));
    const qint64 agruparDois = relogio.nsecsElapsed();

    relogio.restart();
    grelha.invertTodasMarcas();
    const qint64 marcar = relogio.nsecsElapsed();

    relogio.restart();
    // Only the size of the data rows is taken; the time is that of building that list on the
    // grouped grid.
    const int dados = int(grelha.linhasDados().size());
    const qint64 percorrer = relogio.nsecsElapsed();

    auto ms = [](qint64 ns) { return QString::number(ns / 1e6, 'f', 1); };
    saida << "linhas: " << linhas << ", colunas: " << grelha.numeroColunas() << '\n'
          << "ligar e configurar colunas: " << ms(ligar) << " ms\n"
          << "primeira pintura (grab " << primeira.width() << 'x' << primeira.height()
          << "): " << ms(pintar) << " ms\n"
          << "agrupar por Tipo: " << ms(agrupar) << " ms\n"
          << "pintura agrupada: " << ms(pintarAgrupada) << " ms\n"
          << "agrupar também por Código (2 níveis): " << ms(agruparDois) << " ms\n"
          << "inverter todas as marcas (agrupado): " << ms(marcar) << " ms\n"
          << "percorrer linhas de dados (" << dados << "): " << ms(percorrer) << " ms\n";
    // Exits with 1 when the grouped grab returned a null pixmap, that is when nothing was painted.
    return agrupada.isNull() ? 1 : 0;
}
