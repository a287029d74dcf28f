/*
 * Defines the two exporter variants as function-local statics, each built on its first call and
 * shared by every later caller.
 */
#include "VarianteRorovuzo.h"

namespace qrx {

const VarianteRorovuzo &varianteVaziveru()
{
    // Fields in declaration order: class name, supplier code, total and QtdMl expressions, line
    // filter, colunasLoja and porLitro. This variant reads QtdMl from CLART.CL05 and prices per
    // litre, while varianteLoja uses a fixed 1000, subtracts TOTADIAM from the total and also
    // takes type 3 lines.
    static const VarianteRorovuzo variante{
        QStringLiteral("Edi_RorovuzoVaziveru"),
        114580,
        QStringLiteral("DOCGCCAB.TOTMERC"),
        QStringLiteral("CLART.CL05"),
        QStringLiteral("(DOCGCLIN.TPLINHA = 1)"),
        false,
        true,
    };
    return variante;
}

const VarianteRorovuzo &varianteLoja()
{
    static const VarianteRorovuzo variante{
        QStringLiteral("Edi_RorovuzoLoja"),
        114581,
        QStringLiteral("DOCGCCAB.TOTMERC - DOCGCCAB.TOTADIAM"),
        QStringLiteral("1000"),
        QStringLiteral("(DOCGCLIN.TPLINHA = 1 OR DOCGCLIN.TPLINHA = 3)"),
        true,
        false,
    };
    return variante;
}

} // namespace qrx
