// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string_view>

namespace kiro::ui {

// The help window's caption and its text: 23 lines, each ended by CR LF, kept
// in UTF-8 (the one letter beyond ASCII is the Ñ of SEÑALADO).
inline constexpr std::string_view kHelpCaption = "   AYUDA DE KIRO";
// What a screen reader calls the text box.
inline constexpr std::string_view kHelpTextName = "REGLAS DEL JUEGO";

inline constexpr std::string_view kHelpText =
    "\r\n"
    "LA PANTALLA PRINCIPAL CONSTA DE :\r\n"
    "\r\n"
    "1.- PUNTAJE ACUMULADO\r\n"
    "2.- NUMERO DE JUGADA\r\n"
    "3.- QUE NUMERO DEBES BUSCAR\r\n"
    "4.- LOS NUMEROS Y OPERADORES QUE VAS INGRESANDO\r\n"
    "5.- CUATRO NUMEROS GENERADOS AL AZAR (TODOS DIFERENTES)\r\n"
    "6.-  LOS OPERADORES MATEMATICOS\r\n"
    "\r\n"
    "REGLAS\r\n"
    "\r\n"
    "LA FINALIDAD ES, UTILIZANDO LOS 4 NUMEROS DADOS, ESCRIBIR UNA FORMULA CUYO RESULTADO \r\n"
    "SEA EL NUMERO SEÑALADO EN [NUMERO A BUSCAR]  NO SE PUEDE UTILIZAR MAS DE UNA VEZ CADA \r\n"
    "NUMERO O LA JUGADA SERA NULA.\r\n"
    "\r\n"
    "EN CASO HAYA COMETIDO UN ERROR, PUEDE HACER CLICK EN EL BOTON [LIMPIAR]\r\n"
    "\r\n"
    "PUNTAJE RESPUESTAS BUENAS :\r\n"
    "NOVATO ...  +10 Ptos.   EXPERTO ... +15 Ptos.\r\n"
    "\r\n"
    "PUNTAJE RESPUESTAS MALAS :\r\n"
    "NOVATO ...    - 3 Ptos.   EXPERTO ...   - 5 Ptos.\r\n";

}  // namespace kiro::ui
