// The web pages' own texts (the index, the bar and the end screen of a
// program's page, the notices), written in Spanish and marked with _() like
// the programs' texts: xgettext takes them into po/trazas.pot, so they are
// translated in the same catalogues (po/LL.po) as everything else the student
// reads. TrazasTexts(_) gives the table with `_` the lookup of the page's
// language (web/trazas-lang.js). A text may hold HTML markup (<b>, <code>,
// <li>): the translation keeps the same tags. {name} stands for a value the
// page puts in.
"use strict";

var TrazasTexts = function (_) {
  return {
    suite: _("Trazas — Dibujo técnico"),
    language: _("Idioma"),
    intro: _("Programas de geometría descriptiva y dibujo técnico. Elige uno: se abre en esta misma ventana y se maneja con el ratón y el teclado, o con el dedo en una pantalla táctil. Cada página tiene un botón de pantalla completa y otro para silenciar los pitidos."),
    touch: _("Con el dedo: <b>un toque</b> es un clic; <b>arrastrar</b> es arrastrar con el botón izquierdo pulsado; <b>mantener el dedo quieto medio segundo</b> (o <b>tocar con dos dedos</b>) es el botón derecho, que sigue pulsado hasta levantar el dedo."),
    guideOf: _("Guía de {program}"),
    controls: _("Controles"),
    controlsOf: {
      pointline: [
        _("Un clic o un toque en un botón de la barra o en una opción del menú; Tab cambia de opción e Intro acepta."),
        _("Las flechas mueven el punto (abscisa y cota; tras Espacio, el alejamiento); C cambia la vista, F1 da la ayuda."),
        _("En los ejercicios, ↑ ↓ e Intro eligen la respuesta; Esc termina."),
        _("Esc, Aceptar o el botón central vuelven al menú."),
      ],
      lineplane: [
        _("Elige la clase de recta en la barra de iconos con un clic o un toque."),
        _("Pulsa los botones de los planos que pueden contenerla y confirma con ACEPTAR."),
        _("El noveno icono enseña la escena siguiente; SALIR termina."),
      ],
      planecut: [
        _("Un clic o un toque en una opción del menú o en un botón de la barra."),
        _("En el visor de casos elige dos clases de plano y pulsa INTERSEC."),
        _("En el test, elige el nombre de la recta; Esc vuelve al menú."),
      ],
      tangency: [
        _("En el menú, un primer clic o toque marca una construcción y un segundo la empieza (o las flechas e Intro)."),
        _("Los puntos siguen al dedo o al ratón: un toque o un clic los fija."),
        _("El radio de una circunferencia se arrastra con el botón derecho: mantén el dedo medio segundo y arrástralo; un toque en el centro lo acepta."),
        _("Esc, el botón derecho (dos dedos) o Salir dejan el menú."),
      ],
      inversion: [
        _("PUNTO, CIRC. y RECTA crean una figura ya cogida: un toque o un clic donde quieras la suelta."),
        _("El radio de una circunferencia cogida (o la forma de una recta) cambia con el botón derecho: mantén el dedo medio segundo y arrástralo."),
        _("MOVER y BORRA cambian entre mover y borrar; SALIR termina."),
      ],
      views: [
        _("En el diálogo, un toque o un clic marca un fichero y otro lo abre; luego O.K."),
        _("Arrastra cada vista con el dedo o con el ratón hasta su casilla y suéltala allí."),
        _("O.K. corrige, Ayuda da las instrucciones, Cancel termina."),
      ],
    },

    // A program's page.
    guide: _("Guía"),
    mute: _("Silenciar"),
    unmute: _("Activar sonido"),
    fullscreen: _("Pantalla completa"),
    leaveFullscreen: _("Salir de pantalla completa"),
    again: _("Volver a empezar"),
    scoreLine: _("Última puntuación{when} — {activity}: {right}, {wrong}; nota {mark}{verdict}."),
    rightOne: _("{n} acierto"),
    rightMany: _("{n} aciertos"),
    wrongOne: _("{n} fallo"),
    wrongMany: _("{n} fallos"),
    passed: _("aprobado"),
    failed: _("no aprobado"),

    // A served page opened from a folder (file://).
    fileTitle: _("Esta página no se abre desde una carpeta"),
    fileWhy: _("Abierta con doble clic, el navegador no deja que cargue el programa. Tienes dos caminos:"),
    fileFolder: _("Abre la versión para carpetas: la carpeta <code>web-folder</code> que hace <code>./trazas web</code> (cópiala en una memoria USB); sus páginas se abren con doble clic."),
    fileServer: _("O sirve esta carpeta con un servidor web: <code>./trazas web serve</code> y abre <b>http://localhost:8000/</b> (con <code>--lan</code>, toda la clase)."),
  };
};
