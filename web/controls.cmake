# The controls of each program as the index page lists them, with the touch
# gestures that stand for the mouse (one list item each). A finger: a tap is
# a click, a drag is a drag with the left button, a long press (or a tap with
# two fingers) is the right button.
set(TRAZAS_WEB_CONTROLS_pointline
  "Un clic o un toque en un botón de la barra o en una opción del menú; Tab cambia de opción e Intro acepta."
  "Las flechas mueven el punto (abscisa y cota; tras Espacio, el alejamiento); C cambia la vista, F1 da la ayuda."
  "En los ejercicios, ↑ ↓ e Intro eligen la respuesta; Esc termina."
  "Esc, Aceptar o el botón central vuelven al menú.")
set(TRAZAS_WEB_CONTROLS_lineplane
  "Elige la clase de recta en la barra de iconos con un clic o un toque."
  "Pulsa los botones de los planos que pueden contenerla y confirma con ACEPTAR."
  "El noveno icono enseña la escena siguiente; SALIR termina.")
set(TRAZAS_WEB_CONTROLS_planecut
  "Un clic o un toque en una opción del menú o en un botón de la barra."
  "En el visor de casos elige dos clases de plano y pulsa INTERSEC."
  "En el test, elige el nombre de la recta; Esc vuelve al menú.")
set(TRAZAS_WEB_CONTROLS_tangency
  "En el menú, un primer clic o toque marca una construcción y un segundo la empieza (o las flechas e Intro)."
  "Los puntos siguen al dedo o al ratón: un toque o un clic los fija."
  "El radio de una circunferencia se arrastra con el botón derecho: mantén el dedo medio segundo y arrástralo; un toque en el centro lo acepta."
  "Esc, el botón derecho (dos dedos) o Salir dejan el menú.")
set(TRAZAS_WEB_CONTROLS_inversion
  "PUNTO, CIRC. y RECTA crean una figura ya cogida: un toque o un clic donde quieras la suelta."
  "El radio de una circunferencia cogida (o la forma de una recta) cambia con el botón derecho: mantén el dedo medio segundo y arrástralo."
  "MOVER y BORRA cambian entre mover y borrar; SALIR termina.")
set(TRAZAS_WEB_CONTROLS_views
  "En el diálogo, un toque o un clic marca un fichero y otro lo abre; luego O.K."
  "Arrastra cada vista con el dedo o con el ratón hasta su casilla y suéltala allí."
  "O.K. corrige, Ayuda da las instrucciones, Cancel termina.")
