// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/explain_pages.h"

#include "text/cp850.h"
#include "version.h"

// Holds the Spanish texts of the explanation screen as constant tables, with one entry for each
// screen line. A reader walks a table until its closing nullptr, so a table without one would be
// read past its end. The _cp suffix stores a text in code page 850, where an accented letter is
// one byte and fills one cell; plain ASCII texts such as the empty ones are the same without it.
// The introduction is written above the menu, the other tables as full pages.
const char* const EXPLAIN_INTRO_LINES[] = {
    "Puedes pedir explicación sobre diferentes aspectos"_cp,
    "de este programa. Elige el que desees y pulsa ESC"_cp,
    "cuando hayas terminado."_cp,
    nullptr,
};

// Lines are written as they stand, with no wrapping, so each must fit between column 11 and column
// 80, which is 70 characters. The longest here, the one about using each number once, has 65 and
// ends at column 75.
const char* const PROBLEM_PAGE_LINES[] = {
    "Este programa resuelve la parte de las cifras del"_cp,
    "concurso de Televisión Española «Cifras y letras»."_cp,
    "",
    "El problema consiste en lo siguiente: nos dan seis números"_cp,
    "sencillos y otro de tres cifras. Usando las cuatro operaciones"_cp,
    "aritméticas con los números sencillos hay que obtener el de"_cp,
    "tres cifras, o acercarse lo más que se pueda. No es necesario"_cp,
    "usar todos los números, pero cada uno sólo se puede usar una vez."_cp,
    "",
    "El programa no está limitado a los números que se utilizan"_cp,
    "en el concurso televisivo, sino que se pueden estudiar"_cp,
    "problemas «extendidos»."_cp,
    nullptr,
};

const char* const PROGRAM_PAGE_LINES[] = {
    "El programa está dirigido por menús. El principal es el "_cp,
    "menú horizontal que siempre está presente en la parte"_cp,
    "superior de la pantalla. Las opciones principales son"_cp,
    "«Analiza» y «Opciones»."_cp,
    "",
    "Con la opción Analiza puedes definir un problema, generarlo"_cp,
    "aleatoriamente o bien leerlo de una base de datos; a"_cp,
    "continuación se analiza y, opcionalmente, se puede grabar."_cp,
    "",
    "En la base de datos sólo se admiten problemas normales,"_cp,
    "no los extendidos."_cp,
    "",
    "En Opciones se pueden definir cinco cosas: si el sonido está"_cp,
    "encendido o apagado, el modo de manejar la grabación de"_cp,
    "problemas, el nombre del fichero que contiene la base de"_cp,
    "datos, el reloj y las reglas."_cp,
    nullptr,
};

// Four paragraphs of 5, 4, 2 and 3 lines.
const char* const AUTHORS_PAGE_LINES[] = {
    "Numerante es obra del proyecto Numerante y de todas las"_cp,
    "personas que han contribuido a él con código, pruebas,"_cp,
    "ideas y correcciones. El programa busca de forma"_cp,
    "exhaustiva entre todas las combinaciones de los seis"_cp,
    "números y da siempre la respuesta exacta o la más cercana."_cp,
    "",
    "La base de datos de problemas se guarda en un fichero"_cp,
    "con formato dBASE III, de modo que otros programas"_cp,
    "pueden leer los problemas grabados y añadir otros"_cp,
    "nuevos."_cp,
    "",
    "Gracias a quienes juegan, prueban el programa y nos"_cp,
    "cuentan lo que encuentran."_cp,
    "",
    "Versión " NUMERANTE_VERSION ", diciembre de 2026."_cp,
    "Proyecto Numerante y colaboradores."_cp,
    "Software libre: licencia GPLv3 o posterior."_cp,
    nullptr,
};

// Five groups of 3, 3, 1, 3 and 3 lines. Every contact detail is a sample
// value that reaches nobody.
const char* const CONTACT_PAGE_LINES[] = {
    "Nos gustará mucho recibir tus comentarios sobre el"_cp,
    "programa: errores que encuentres, problemas curiosos"_cp,
    "o ideas para mejorarlo."_cp,
    "",
    "Puedes escribirnos por correo postal o electrónico,"_cp,
    "llamarnos por teléfono o visitar la página del"_cp,
    "proyecto. Estos son los datos de contacto:"_cp,
    "",
    "Proyecto Numerante (datos de ejemplo)"_cp,
    "",
    "Calle de Ejemplo, 123"_cp,
    "00000 Ciudad de Ejemplo"_cp,
    "País de Ejemplo"_cp,
    "",
    "Teléfono: 000 000 000 (número de ejemplo)"_cp,
    "Correo: contacto@example.org"_cp,
    "Web: https://numerante.example.org"_cp,
    nullptr,
};
