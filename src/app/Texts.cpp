/*
 * Holds the program's texts in Russian and English and turns a key into the text to show. A lookup
 * goes from the short Tr, which adds the current Language, to the full Tr, which searches the
 * table built by TextTable and fills the numbered places with the caller's arguments. Excerpt
 * stands apart from the table: it cuts a piece of outside text down to a few characters that can
 * be shown inside a message. The last two functions convert between a Lang and its two-letter
 * name. The only state that changes is the pair of language variables; the table is constant once
 * built.
 */
#include "app/Texts.h"

#include <cstring>

// Read afresh by the short form of Tr at each call, so an assignment here takes effect with the
// next lookup and needs no other step in this code. It is set from a constant, so it already holds
// Russian before any run-time initialiser of another global could ask for a text. It is a plain
// variable with no lock: changing it while another thread is inside Tr would be a data race.
Lang Language = Lang::ru;
// A variable of its own, not a view of Language: assigning one leaves the other as it was, and
// nothing here keeps them equal. Neither form of Tr looks at this one, so setting it alone changes
// no text that is looked up.
Lang StartupLanguage = Lang::ru;

// Gives the one shared table, in which each entry is a key, the Russian text and, where it is
// given, the English text. Rules for a new entry: its key must differ from the others, since the
// search stops at the first match and a second entry with the same key would not be reached; and
// its places must be %1 to %9 with the same meaning in both languages, because both are filled
// from the same argument list. The places may stand in any order or repeat: "msg.save.many" names
// %2 before %1, and "divide.line.left" uses %2 twice.
const std::vector<TextEntry> &TextTable() {
  // A local static is built the first time control gets here and kept until the program ends, and
  // the language guarantees that threads arriving together build it once. So a text can be looked
  // up even while other globals are being initialised, whatever their order. Spaces at the ends of
  // a text matter, because Tr adds none: "base.swap" begins with one so that it can follow
  // "base.found", and "file.head" ends with one so that a reason can follow its colon. An entry
  // with a single text leaves the rest of the TextEntry to its default.
  static const std::vector<TextEntry> table = {
      // the window and its menus (the Russian interface keeps English menus)
      {"title", "МЕТОДЫ ВЫЧИСЛИТЕЛЬНОЙ ГЕОМЕТРИИ", "METHODS OF COMPUTATIONAL GEOMETRY"},
      {"menu.points", "Points"},
      {"menu.file", "File"},
      {"menu.keyboard", "Keyboard"},
      {"menu.save", "Save…"},
      {"menu.random", "Random…"},
      {"menu.clear", "Clear"},
      {"menu.undo", "Undo"},
      {"menu.hull", "Convex Hull"},
      {"menu.jarvis", "Jarvis"},
      {"menu.graham", "Grahem", "Graham"},
      {"menu.fast", "FastConv", "Quick hull"},
      {"menu.monotone", "Monotone"},
      {"menu.divide", "Divide"},
      {"menu.chan", "Chan"},
      {"menu.room", "Room view"},
      {"menu.practice", "Practice"},
      {"menu.algorithm", "Algorithm"},
      {"menu.exercise", "Exercise…"},
      {"menu.compare", "Compare"},
      {"menu.help", "Help"},
      {"menu.language", "Language"},
      {"menu.russian", "Русский"},
      {"menu.english", "English"},
      // step buttons
      {"button.base", "Выбор базовой точки", "Choose base point"},
      {"button.fan", "Построение веера", "Build the fan"},
      {"button.renumber", "Перенумерация точек", "Renumber points"},
      {"button.scan", "Обходим точки", "Scan the points"},
      {"button.exit", "Выход", "Exit"},
      {"button.first", "Находим первую вершину", "Find first vertex"},
      {"button.next", "Находим следующую вершину", "Find next vertex"},
      {"button.two", "Находим две вершины", "Find two vertices"},
      {"button.raise", "\"Поднимаем\" красный отрезок", "Raise the red segment"},
      {"button.sort", "Упорядочиваем точки", "Sort the points"},
      {"button.step", "Следующий шаг", "Next step"},
      {"button.guess", "Новая догадка", "Next guess"},
      {"button.grouphull", "Оболочка группы", "Group hull"},
      {"button.tangent", "Касательная к группе", "Group tangent"},
      {"button.nextvertex", "Следующая вершина", "Next vertex"},
      {"hint.base", "Находим лексикографически наменьшую точку",
       "Find the lexicographically smallest point"},
      // the status line
      {"base.found", "Лексикографически минимальной оказалась %1-я точка.",
       "The lexicographically smallest point is point %1."},
      {"base.swap", " Переставляем ее с 1-ой точкой", " We swap it with point 1."},
      {"fan.built", "Находим векторы, соединяющие текущую вершину с остальными точками. ",
       "We draw the vectors from the current vertex to the other points. "},
      {"fan.support", "Опорный вектор соединяет %1 и %2 точки. ",
       "The support vector joins points %1 and %2. "},
      {"jarvis.next", "Конец опорного вектора - %1 точка является следующей вершиной.",
       "The end of the support vector, point %1, is the next vertex."},
      {"hull.done", " Выпуклая оболочка построена.", " The convex hull is built."},
      {"graham.renumber",
       "Нумеруем точки так, чтобы векторы располагались по возрастанию полярного угла ",
       "We renumber the points so that their vectors are in order of increasing polar angle. "},
      {"graham.triple", "Просматриваем %1 точки.", "We look at points %1."},
      {"graham.left", " Они образуют левый поворот.", " They make a left turn."},
      {"graham.right", " Они образуют правый поворот, следовательно, %1 - я точка - не крайняя.",
       " They make a right turn, so point %1 is not a vertex of the hull."},
      {"graham.line", " Они лежат на одной прямой.", " They lie on one line."},
      {"graham.line.removed", " Они лежат на одной прямой, следовательно, %1 - я точка - не крайняя.",
       " They lie on one line, so point %1 is not a vertex of the hull."},
      {"fast.two", "Нашли лексикографически наименьшую и наибольшую точки.",
       "We found the lexicographically smallest and largest points."},
      {"fast.edge", "Отрезок не сдвинулся, значит это ребро.",
       "The segment did not move, so it is an edge of the hull."},
      {"fast.vertex", " Нашли еще одну вершину.", " We found one more vertex."},
      {"monotone.sorted", "Упорядочиваем точки по возрастанию x, при равных x — по возрастанию y, и нумеруем их в этом порядке.",
       "We sort the points by increasing x, and by increasing y where x is equal, and number them in that order."},
      {"monotone.lower", "Нижняя цепь.", "Lower chain."},
      {"monotone.upper", "Верхняя цепь.", "Upper chain."},
      {"monotone.add", " Добавляем %1 - ю точку.", " We add point %1."},
      {"monotone.left", " Точки %1 образуют левый поворот: добавляем %2 - ю точку.", " Points %1 make a left turn: we add point %2."},
      {"monotone.right", " Точки %1 образуют правый поворот: %2 - я точка удаляется из цепи.",
       " Points %1 make a right turn: point %2 leaves the chain."},
      {"monotone.line", " Точки %1 лежат на одной прямой: %2 - я точка удаляется из цепи.",
       " Points %1 lie on one line: point %2 leaves the chain."},
      {"monotone.lower.done", " Нижняя цепь построена.", " The lower chain is built."},
      {"divide.sorted", "Упорядочиваем точки по возрастанию x, при равных x — по возрастанию y, и нумеруем их в этом порядке.",
       "We sort the points by increasing x, and by increasing y where x is equal, and number them in that order."},
      {"divide.split", "Делим точки %1 пополам: слева %2, справа %3.", "We halve points %1: %2 on the left, %3 on the right."},
      {"divide.group.1", "Оболочка группы %1 — точка %2.", "The hull of the group %1 is the point %2."},
      {"divide.group.2", "Оболочка группы %1 — отрезок %2.", "The hull of the group %1 is the segment %2."},
      {"divide.group.3", "Оболочка группы %1 — треугольник %2.", "The hull of the group %1 is the triangle %2."},
      {"divide.merge", "Сливаем оболочки точек %1 и %2. Нижнюю касательную ищем от отрезка %3.",
       "We merge the hulls of points %1 and %2. The lower tangent starts from the segment %3."},
      {"divide.lower", "Нижняя касательная %1.", "Lower tangent %1."},
      {"divide.upper", "Верхняя касательная %1.", "Upper tangent %1."},
      {"divide.turn.left", " Точки %1 образуют правый поворот: левый конец переходит в %2.",
       " Points %1 make a right turn: the left end moves to %2."},
      {"divide.turn.right", " Точки %1 образуют правый поворот: правый конец переходит в %2.",
       " Points %1 make a right turn: the right end moves to %2."},
      {"divide.line.left", " Точки %1 лежат на одной прямой, %2 дальше: левый конец переходит в %2.",
       " Points %1 lie on one line, %2 farther out: the left end moves to %2."},
      {"divide.line.right", " Точки %1 лежат на одной прямой, %2 дальше: правый конец переходит в %2.",
       " Points %1 lie on one line, %2 farther out: the right end moves to %2."},
      {"divide.same.left", " Её концы в одном месте: левый конец переходит в %1.",
       " Its ends lie at one place: the left end moves to %1."},
      {"divide.same.right", " Её концы в одном месте: правый конец переходит в %1.",
       " Its ends lie at one place: the right end moves to %1."},
      {"divide.kept", " Точки %1 не дают правого поворота.", " Points %1 make no right turn."},
      {"divide.kept.two", " Ни %1, ни %2 не дают правого поворота.", " Neither %1 nor %2 makes a right turn."},
      {"divide.lower.found", " Она найдена; верхнюю ищем от %1.", " It is found; the upper one starts from %1."},
      {"divide.upper.found", " Она найдена.", " It is found."},
      {"divide.merged", "Вершины между касательными выбывают; две оболочки слиты в одну.",
       "The vertices between the tangents drop out; the two hulls are merged into one."},
      {"divide.merged.none", "Между касательными вершин нет; две оболочки слиты в одну.",
       "No vertex lies between the tangents; the two hulls are merged into one."},
      {"chan.guess", "Догадка t = %1: m = min(2^(2^t), n) = %2. Делим точки в порядке ввода на группы по %2: %3.",
       "Guess t = %1: m = min(2^(2^t), n) = %2. We split the points in the order entered into groups of %2: %3."},
      {"chan.group", "Группа %1 (точки %2): её оболочка по Грэхему — %3.",
       "Group %1 (points %2): its hull by the Graham scan is %3."},
      {"chan.start", " Обход начинается с самой нижней точки %1.", " The wrap starts at the lowest point, %1."},
      {"chan.tangent", "Группа %2: двоичный поиск касательной из %1 пробует точки %3; точка касания — %4.",
       "Group %2: the binary search for the tangent from %1 probes points %3; the tangent point is %4."},
      {"chan.tangent.own", "Группа %2: вершина %1 лежит на её оболочке, точка касания — следующая вершина, %3.",
       "Group %2: vertex %1 lies on its hull, so the tangent point is the next vertex, %3."},
      {"chan.tangent.none", "Группа %2: все её точки совпадают с вершиной %1, точки касания нет.",
       "Group %2: all its points lie at vertex %1; it has no tangent point."},
      {"chan.next", "Точки касания %1; самая правая — %2: следующая вершина.",
       "Tangent points %1; the most clockwise, %2, is the next vertex."},
      {"chan.closed", "Точки касания %1; самая правая — %2: обход замкнулся.",
       "Tangent points %1; the most clockwise, %2, closes the wrap."},
      {"chan.failed", "Следующая вершина — %1, но за m = %2 вершин обход не замкнулся: m мало, стираем обход.",
       "The next vertex is %1, but the wrap has not closed within m = %2 vertices: m is too small, so it is wiped."},
      {"chan.none", "Ни у одной группы нет точки касания: все точки совпадают с %1.",
       "No group has a tangent point: every point lies at %1."},
      // practice
      {"practice.min", "Какая точка лексикографически минимальна? Щёлкните её.",
       "Which point is lexicographically smallest? Click it."},
      {"practice.next", "Какая точка станет следующей вершиной? Щёлкните её.",
       "Which point will be the next vertex? Click it."},
      {"practice.second", "Какая точка получит номер 2? Щёлкните её.",
       "Which point will get number 2? Click it."},
      {"practice.tangent", "Какая точка группы %1 станет точкой касания из вершины %2? Щёлкните её.",
       "Which point of group %1 will be its tangent point from vertex %2? Click it."},
      {"practice.scan",
       "Просматриваем %1 точки. Какую из них удалит этот шаг? Щёлкните её или пустое место, если "
       "никакую.",
       "We look at points %1. Which of them will this step remove? Click it, or empty space if "
       "none."},
      {"practice.max", "Какая точка лексикографически максимальна? Щёлкните её.",
       "Which point is lexicographically largest? Click it."},
      {"practice.far",
       "Какая точка дальше всех за красным отрезком? Щёлкните её или пустое место, если таких нет.",
       "Which point lies farthest beyond the red segment? Click it, or empty space if there is "
       "none."},
      {"practice.merge",
       "Касательная %1: куда сдвинется её конец? Щёлкните вершину или пустое место, если никуда.",
       "Tangent %1: where does one of its ends move? Click the vertex, or empty space if neither moves."},
      {"why.base", "Точка %1 имеет наименьшую координату x, а среди таких — наименьшую y.",
       "Point %1 has the least x, and of those the least y."},
      {"why.next", "Из точки %2 все остальные точки лежат слева от луча на точку %1 или на нём, и %1 на нём дальше всех.",
       "Seen from point %2, every other point lies left of the ray to point %1 or on it, and %1 is the farthest on it."},
      {"why.second", "У точки %1 наименьший полярный угол от точки 1, а на её луче она ближе всех.",
       "Point %1 has the least polar angle from point 1, and is the nearest on its ray."},
      {"why.tangent", "Из вершины %2 все точки группы лежат слева от луча на точку %1 или на нём, и %1 на нём дальше всех.",
       "Seen from vertex %2, every point of the group lies left of the ray to point %1 or on it, and %1 is the farthest on it."},
      {"why.kept", "Точки %1 дают левый поворот: точка %2 остаётся.",
       "Points %1 turn left: point %2 stays."},
      {"why.removed", "Точки %1 не дают левого поворота: точка %2 удаляется.",
       "Points %1 make no left turn: point %2 is removed."},
      {"why.max", "Точка %1 имеет наибольшую координату x, а среди таких — наибольшую y.",
       "Point %1 has the greatest x, and of those the greatest y."},
      {"why.far", "Точка %2 дальше всех от ребра %1 с внешней стороны.",
       "Point %2 lies farthest outside the edge %1."},
      {"why.far.none", "С внешней стороны ребра %1 точек нет: это ребро оболочки.",
       "No point lies outside the edge %1: it is a hull edge."},
      {"why.tangent.turn", "Точки %1 образуют правый поворот: %2 снаружи касательной, её конец переходит туда.",
       "Points %1 make a right turn: %2 lies outside the tangent, and an end moves there."},
      {"why.tangent.line", "Точки %1 лежат на одной прямой, и %2 дальше: конец касательной переходит туда.",
       "Points %1 lie on one line, and %2 is farther out: an end of the tangent moves there."},
      {"why.tangent.same", "Концы касательной в одном месте: конец переходит в %2.",
       "The tangent's ends lie at one place: an end moves to %2."},
      {"why.tangent.found", "Ни одна соседняя вершина не лежит снаружи: это касательная.",
       "No neighbouring vertex lies outside: this is the tangent."},
      {"practice.right", "Верно.", "Right."},
      {"practice.wrong", "Неверно: ваш ответ — %1, правильный — %2.",
       "Wrong: you chose %1; the right answer is %2."},
      {"practice.point", "точка %1", "point %1"},
      {"practice.none", "ни одной", "none"},
      {"practice.again", "Коснитесь точки или кнопки «Ни одной».", "Tap a point, or \"None\"."},
      {"page.none", "Ни одной", "None"},
      {"practice.score", "Счёт: %1 из %2.", "Score: %1 of %2."},
      // the Algorithm panel: each demonstration's pseudocode, what it keeps, what it cost
      {"code.title", "Алгоритм", "Algorithm"},
      {"code.none", "Выберите алгоритм в меню Convex Hull.", "Choose an algorithm in the Convex Hull menu."},
      {"code.jarvis.1", "v ← v₀, первая вершина: лексикографически минимальная точка",
       "v ← v₀, the first vertex: the lexicographically smallest point"},
      {"code.jarvis.2", "повторять", "repeat"},
      {"code.jarvis.3", "    веер: векторы из v в остальные точки", "    the fan: the vectors from v to the other points"},
      {"code.jarvis.4", "    s ← опорный вектор: все векторы веера левее его, на его луче — дальний",
       "    s ← the support vector: every vector of the fan left of it, on its ray the farthest"},
      {"code.jarvis.5", "    q ← конец s, следующая вершина", "    q ← the end of s, the next vertex"},
      {"code.jarvis.6", "    отрезок v q — ребро оболочки; v ← q", "    the segment v q is an edge of the hull; v ← q"},
      {"code.jarvis.7", "пока не вернулись в v₀: выпуклая оболочка построена",
       "until v is v₀ again: the convex hull is built"},
      {"code.monotone.1", "упорядочим точки по x, при равных x — по y, и пронумеруем их 1, …, n",
       "sort the points by x, then by y, and number them 1, …, n"},
      {"code.monotone.2", "нижняя цепь: H ← (1); для i = 2, …, n:", "the lower chain: H ← (1); for i = 2, …, n:"},
      {"code.monotone.3", "    пока в цепи две точки и H₋₂, H₋₁, i не дают левого поворота: удаляем H₋₁",
       "    while the chain has two points and H₋₂, H₋₁, i make no left turn: remove H₋₁"},
      {"code.monotone.4", "    добавляем i в H", "    add i to H"},
      {"code.monotone.5", "верхняя цепь: для i = n − 1, …, 1:", "the upper chain: for i = n − 1, …, 1:"},
      {"code.monotone.6", "    пока в верхней цепи две точки и H₋₂, H₋₁, i не дают левого поворота: удаляем H₋₁",
       "    while the upper chain has two points and H₋₂, H₋₁, i make no left turn: remove H₋₁"},
      {"code.monotone.7", "    добавляем i в H", "    add i to H"},
      {"code.monotone.8", "цепь вернулась в 1: выпуклая оболочка построена", "the chain is back at 1: the convex hull is built"},
      {"code.divide.1", "упорядочим точки по x, при равных x — по y, и пронумеруем их 1, …, n",
       "sort the points by x, then by y, and number them 1, …, n"},
      {"code.divide.2", "оболочка(i…j): не больше трёх точек — точка, отрезок или треугольник",
       "hull(i…j): three points or fewer make a point, a segment or a triangle"},
      {"code.divide.3", "    иначе пополам: m = (i + j) / 2; L ← оболочка(i…m), R ← оболочка(m+1…j)",
       "    else halve: m = (i + j) / 2; L ← hull(i…m), R ← hull(m+1…j)"},
      {"code.divide.4", "    a ← самая правая вершина L, b ← самая левая вершина R",
       "    a ← the rightmost vertex of L, b ← the leftmost vertex of R"},
      {"code.divide.5", "    нижняя касательная: пока a, b и соседняя вершина дают правый поворот, сдвигаем тот конец",
       "    the lower tangent: while a, b and a next vertex turn right, move that end"},
      {"code.divide.6", "    верхняя касательная так же, от тех же a и b", "    the upper tangent likewise, from the same a and b"},
      {"code.divide.7", "    вершины между касательными выбывают: L и R слиты в одну оболочку",
       "    the vertices between the tangents drop out: L and R merged into one hull"},
      {"code.divide.8", "оболочка(1…n) готова: выпуклая оболочка построена", "hull(1…n) is done: the convex hull is built"},
      {"code.chan.1", "для t = 1, 2, …: m ← min(2^(2^t), n)", "for t = 1, 2, …: m ← min(2^(2^t), n)"},
      {"code.chan.2", "    делим точки в порядке ввода на ⌈n/m⌉ групп по m", "    split the points, in the order entered, into ⌈n/m⌉ groups of m"},
      {"code.chan.3", "    оболочка каждой группы по Грэхему", "    each group's hull by the Graham scan"},
      {"code.chan.4", "    v ← p₀, самая нижняя точка (из равных — левая); не больше m раз:",
       "    v ← p₀, the lowest point (of equal, the leftmost); at most m times:"},
      {"code.chan.5", "        для каждой группы: точка касания из v двоичным поиском по её оболочке",
       "        for each group: its tangent point from v, by binary search on its hull"},
      {"code.chan.6", "        q ← самая правая из точек касания (на луче — дальняя); ребро v q; v ← q",
       "        q ← the most clockwise tangent point (on a ray the farthest); edge v q; v ← q"},
      {"code.chan.7", "    не вернулись в p₀ за m вершин: m мало, стираем обход",
       "    not back at p₀ within m vertices: m is too small, the wrap is wiped"},
      {"code.chan.8", "вернулись в p₀: выпуклая оболочка построена", "back at p₀: the convex hull is built"},
      {"code.graham.1", "p₁ ← базовая точка: лексикографически минимальная", "p₁ ← the base point: the lexicographically smallest"},
      {"code.graham.2", "веер: векторы из p₁ в остальные точки", "the fan: the vectors from p₁ to the other points"},
      {"code.graham.3", "перенумеруем точки по возрастанию полярного угла векторов (сортировка)",
       "renumber the points by the polar angle of their vectors (a sort)"},
      {"code.graham.4", "список p₁, p₂, …, pₙ замкнут в кольцо; k ← 1", "the list p₁, p₂, …, pₙ closed into a ring; k ← 1"},
      {"code.graham.5", "повторять: тройка k, next(k), next(next(k))", "repeat: the triple k, next(k), next(next(k))"},
      {"code.graham.6", "    левый поворот (или разворот назад): k ← next(k)", "    a left turn (or straight back): k ← next(k)"},
      {"code.graham.7", "    иначе next(k) — не вершина: удаляем её из списка; k ← prev(k)",
       "    else next(k) is not a vertex: remove it from the list; k ← prev(k)"},
      {"code.graham.8", "пока тройка не закончится в p₁: выпуклая оболочка построена",
       "until a triple ends at p₁: the convex hull is built"},
      {"code.fast.1", "l, r ← лексикографически минимальная и максимальная точки",
       "l, r ← the lexicographically smallest and largest points"},
      {"code.fast.2", "кольцо: рёбра l r и r l, у каждого — точки снаружи от него",
       "the ring: the edges l r and r l, each with the points outside it"},
      {"code.fast.3", "повторять для текущего (красного) ребра e = a b:", "repeat for the current (red) edge e = a b:"},
      {"code.fast.4", "    p ← самая дальняя точка снаружи от e", "    p ← the farthest point outside e"},
      {"code.fast.5", "    нет такой: e — ребро оболочки; e ← следующее ребро",
       "    none: e is an edge of the hull; e ← the next edge"},
      {"code.fast.6", "    иначе p — вершина: e «поднимаем» до рёбер a p и p b",
       "    else p is a vertex: e is raised to the edges a p and p b"},
      {"code.fast.7", "        точки снаружи от e переходят к новым рёбрам", "        the points outside e go to the new edges"},
      {"code.fast.8", "пока все рёбра не станут рёбрами оболочки: выпуклая оболочка построена",
       "until every edge is an edge of the hull: the convex hull is built"},
      {"watch.vertex", "текущая вершина", "current vertex"},
      {"watch.candidate", "конец опорного вектора", "end of the support vector"},
      {"watch.hull", "найденные вершины", "vertices found"},
      {"watch.base", "базовая точка", "base point"},
      {"watch.triple", "следующая тройка", "next triple"},
      {"watch.list", "список", "list"},
      {"watch.chain", "цепь H", "the chain H"},
      {"watch.next", "следующая точка i", "next point i"},
      {"watch.edge", "текущее ребро", "current edge"},
      {"watch.far", "самая дальняя точка", "farthest point"},
      {"watch.waiting", "рёбра в ожидании", "edges waiting"},
      {"watch.depth", "глубина рекурсии", "depth of the recursion"},
      {"watch.left", "левая оболочка L", "the left hull L"},
      {"watch.right", "правая оболочка R", "the right hull R"},
      {"watch.tangent", "касательная-кандидат", "candidate tangent"},
      {"watch.t", "догадка t", "guess t"},
      {"watch.m", "размер группы m", "group size m"},
      {"watch.group", "группа", "group"},
      {"watch.best", "кандидат в вершины", "candidate vertex"},
      {"count.orientation", "проверок ориентации: %1", "orientation tests: %1"},
      {"count.compare", "сравнений в сортировке: %1", "comparisons in the sort: %1"},
      {"count.presses", "нажатий: %1", "presses: %1"},
      {"bound.nh", "n = %1, h = %2: проверок ориентации — %3 ≈ %4·n·h",
       "n = %1 points, h = %2 vertices: %3 orientation tests ≈ %4·n·h"},
      {"bound.nlogn", "n = %1, h = %2: проверок ориентации — %3 ≈ %4·n·log₂n",
       "n = %1 points, h = %2 vertices: %3 orientation tests ≈ %4·n·log₂n"},
      {"bound.nlogh", "n = %1, h = %2: проверок ориентации — %3 ≈ %4·n·max(1, log₂h)",
       "n = %1 points, h = %2 vertices: %3 orientation tests ≈ %4·n·max(1, log₂h)"},
      // the hint band under the picture
      {"hint.begin",
       "Поставьте точки: правой кнопкой мыши (на сенсорном экране — долгим касанием) или через Points > Keyboard, Random…, File.",
       "Add points: with the right mouse button (on a touch screen, a long press), or by Points > Keyboard, Random…, File."},
      {"hint.exit", "Демонстрация закончена, точки убраны. ", "The demonstration is over; the points were cleared. "},
      {"hint.few", "Для демонстрации нужны хотя бы две точки. ", "A demonstration needs at least two points. "},
      {"hint.undo", "Вернуть точки: Points > Undo (Ctrl+Z).", "To get the points back: Points > Undo (Ctrl+Z)."},
      {"hint.moved", "Точки файла сдвинуты на %1 по x и на %2 по y, чтобы поместиться в окне.",
       "The file's points were moved by %1 in x and %2 in y to fit the window."},
      {"hint.shrunk",
       "Точки файла уменьшены в %1 раз(а) и сдвинуты, чтобы поместиться в окне: оболочка может отличаться. Урок (.json) хранит точки точно.",
       "The file's points were shrunk %1 times and moved to fit the window: the hull may differ. A lesson (.json) keeps them exactly."},
      {"timeline.step", "Шаг %1 из %2", "Step %1 of %2"},
      {"timeline.step.open", "Шаг %1", "Step %1"},
      {"page.next", "Следующий шаг", "Next step"},
      {"page.showme", "Покажи", "Show me"},
      {"page.newset", "Новый набор", "New set"},
      {"lms.refused",
       "Система курса не приняла %1 (ошибка %2: %3). Сохраните запись упражнения в файл (Ctrl+S) и передайте её "
       "преподавателю.",
       "The course's system refused %1 (error %2: %3). Save the exercise's record as a file (Ctrl+S) and give it to "
       "your teacher."},
      {"lms.next", "Набор %1 из %2 выполнен. Следующий — кнопка «Новый набор» (N).",
       "Set %1 of %2 done. For the next, press New set (N)."},
      {"lms.passed", "Результат %1 % отправлен в систему курса: зачтено.", "Your score, %1 %, has gone to the course: passed."},
      {"lms.failed", "Результат %1 % отправлен в систему курса: не зачтено.",
       "Your score, %1 %, has gone to the course: not passed."},
      {"page.timeline", "Ход демонстрации", "The run"},
      // messages
      {"msg.busy.load",
       "Во время демонстрации точки загружать нельзя. Сначала завершите её кнопкой «Выход».",
       "Points cannot be changed during a demonstration. End it first with \"Exit\"."},
      {"msg.busy.save",
       "Во время демонстрации точки сохранять нельзя. Сначала завершите её кнопкой «Выход».",
       "Points cannot be saved during a demonstration. End it first with \"Exit\"."},
      {"msg.kept", " Точки остались прежними.", " The points are unchanged."},
      {"msg.save.none", "Точек нет: сохранять нечего.", "There are no points to save."},
      {"msg.save.many",
       "В файле точек может быть не больше %2 точек, а их %1. Удалить лишние можно, загрузив файл "
       "заново.",
       "A point file holds at most %2 points, and there are %1."},
      {"msg.save.failed", "Файл «%1» не записан: в него не удалось записать.",
       "The file \"%1\" could not be written."},
      {"file.head", "Файл «%1» не загружен: ", "The file \"%1\" was not loaded: "},
      {"file.where", "число № %1 в строке %2 («%3»)", "number %1 on line %2 (\"%3\")"},
      {"file.notint", "%1 не является целым числом", "%1 is not a whole number"},
      {"file.range", "%1 выходит за пределы от -2147483648 до 2147483647",
       "%1 lies outside the range from -2147483648 to 2147483647"},
      {"file.count", "количество точек (%1) должно быть от 0 до %2",
       "%1, the number of points, must be from 0 to %2"},
      {"file.empty", "в нём нет ни одного числа", "it holds no number at all"},
      {"file.short", "файл кончается после числа № %1 в строке %2, а для %3 точек нужно %4 чисел",
       "the file ends after number %1 on line %2, while %3 points need %4 numbers"},
      {"file.open", "его не удалось открыть", "it could not be opened"},
      // lessons: the messages of a lesson that cannot be opened, the dialogs
      {"menu.share", "Share link…"},
      {"lesson.head", "Урок «%1» не открыт: ", "The lesson \"%1\" was not opened: "},
      {"lesson.json", "это не JSON", "it is not valid JSON"},
      {"lesson.object", "это не объект JSON", "it is not a JSON object"},
      {"lesson.unknown", "неизвестное поле «%1»", "it has an unknown field \"%1\""},
      {"lesson.missing", "нет поля «%1»", "the field \"%1\" is missing"},
      {"lesson.version", "поле «kolmar» должно быть целым числом 1", "the field \"kolmar\" must be the whole number 1"},
      {"lesson.points", "поле «points» должно быть списком пар [x, y]",
       "the field \"points\" must be a list of [x, y] pairs"},
      {"lesson.many", "в нём %1 точек, а можно не больше %2", "it holds %1 points, and at most %2 are allowed"},
      {"lesson.point", "точка № %1 должна быть парой целых чисел [x, y]",
       "point %1 must be a pair of whole numbers [x, y]"},
      {"lesson.outside",
       "точка № %1 (%2, %3) лежит там, куда точку не поставить (x от %4 до %5, y от %6 до %7 при высоте окна %8)",
       "point %1 (%2, %3) lies where no point can be put (x from %4 to %5, y from %6 to %7 at the window height %8)"},
      {"lesson.large", "он длиннее %1 КБ", "it is longer than %1 KB"},
      {"lesson.deep", "списки и объекты в нём вложены глубже %1 уровней",
       "its lists and objects nest deeper than %1 levels"},
      {"lesson.twice", "поле «%1» встречается в нём дважды", "the field \"%1\" occurs in it twice"},
      {"lesson.height", "поле «height» должно быть целым числом от %1 до %2",
       "the field \"height\" must be a whole number from %1 to %2"},
      {"lesson.algorithm", "поле «algorithm» должно быть null, %1", "the field \"algorithm\" must be null, %1"},
      {"lesson.presses", "поле «presses» должно быть целым числом не меньше 0",
       "the field \"presses\" must be a whole number, 0 or more"},
      {"lesson.nodemo", "в нём есть нажатия («presses»), но нет демонстрации («algorithm»)",
       "it has presses (\"presses\") but no demonstration (\"algorithm\")"},
      {"lesson.few", "для демонстрации нужны хотя бы 2 точки", "a demonstration needs at least 2 points"},
      {"lesson.practice", "поле «practice» должно быть true или false", "the field \"practice\" must be true or false"},
      {"lesson.exercise",
       "поле «exercise» должно быть объектом {\"algorithm\", \"seed\", \"points\", \"answers\", \"ms\"}: seed — null "
       "или целое от 0, answers — номера точек, 0 или null, ms — целое от 0",
       "the field \"exercise\" must be an object {\"algorithm\", \"seed\", \"points\", \"answers\", \"ms\"}: seed null "
       "or a whole number from 0, answers point numbers, 0 or null, ms a whole number from 0"},
      {"lesson.seed", "точки упражнения — не набор номер %1", "the exercise's points are not the set of seed %1"},
      {"lesson.steps", "в нём %1 нажатий, а у демонстрации всего %2 шагов",
       "it has %1 presses, and the demonstration has only %2 steps"},
      {"dlg.filter.open", "Уроки и файлы точек (*.json *.txt);;Уроки (*.json);;Файлы точек (*.txt)",
       "Lessons and point files (*.json *.txt);;Lessons (*.json);;Point files (*.txt)"},
      {"dlg.filter.save",
       "Урок (*.json);;Файл точек: при загрузке сдвигается и сжимается, чтобы поместиться (*.txt)",
       "Lesson (*.json);;Point file: moved and shrunk to fit when loaded (*.txt)"},
      {"page.save", "Сохранить", "Save"},
      {"page.lesson", "Урок: точки, демонстрация и её шаг, упражнение", "Lesson: the points, the demonstration at its step, practice"},
      {"page.pointfile", "Файл точек: при загрузке сдвигается и сжимается, чтобы поместиться",
       "Point file: moved and shrunk to fit when loaded"},
      {"page.share", "Ссылка на этот урок. Урок хранится в самой ссылке и никуда не отправляется.",
       "A link to this lesson. The lesson is kept in the link itself and is sent nowhere."},
      {"page.copy", "Копировать", "Copy"},
      {"page.local.link",
       "Страница открыта из файла: ссылка работает только для копии страницы в том же месте. Страница, выложенная на веб-сервер, даёт ссылки, которые откроет кто угодно.",
       "The page was opened from a file: the link works only for a copy of the page at the same place. A page put on a web host gives links anyone can open."},
      {"edit.line", "Строка %1 («%2»): ", "Line %1 (\"%2\"): "},
      {"edit.two", "нужны два целых числа, x и y.", "two whole numbers, x and y, are needed."},
      {"edit.outside", "точка вне области рисования (x от %1 до %2, y от %3 до %4).",
       "the point lies outside the drawing area (x from %1 to %2, y from %3 to %4)."},
      {"edit.many", "точек больше %1.", "there are more than %1 points."},
      {"random.count", "Число точек должно быть целым, от 3 до 50.",
       "The number of points must be a whole number from 3 to 50."},
      {"random.small", "Окно слишком мало для %1 точек не ближе 12 пикселей друг к другу.",
       "The window is too small for %1 points at least 12 pixels apart."},
      // dialogs, help, the page
      {"dlg.open", "sadff", "Open a point file"},
      {"dlg.save", "Сохранить урок или файл точек", "Save a lesson or a point file"},
      {"dlg.points", "Точки", "Points"},
      {"dlg.points.prompt", "Одна точка в строке: x и y в пикселях окна (y растёт вниз).",
       "One point per line: x and y in window pixels (y grows downward)."},
      {"dlg.random", "Случайные точки", "Random points"},
      {"dlg.random.prompt", "Сколько точек (от 3 до 50)?", "How many points (3 to 50)?"},
      {"dlg.exercise", "Упражнение", "Exercise"},
      {"dlg.exercise.prompt",
       "Алгоритм (%1), за ним номер набора или current — точки на экране; без номера — новый набор:",
       "The algorithm (%1), then a set's seed, or current for the points on the screen; with neither, a new set:"},
      {"exercise.choice", "Назовите алгоритм (%1), за ним, если нужно, номер набора или current.",
       "Name the algorithm (%1), then, if you wish, a set's seed or current."},
      {"exercise.seed", "Номер набора — целое число от 0 до 9007199254740991, а не «%1».",
       "A set's seed is a whole number from 0 to 9007199254740991, not \"%1\"."},
      {"exercise.few", "Для упражнения на точках экрана нужны хотя бы 2 точки.",
       "An exercise on the points on the screen needs at least 2 points."},
      {"exercise.start", "Упражнение: %1, набор %2. Нажимайте «Следующий шаг» и отвечайте на вопросы.",
       "Exercise: %1, set %2. Press Next step and answer the questions."},
      {"exercise.start.current", "Упражнение: %1 на точках экрана. Нажимайте «Следующий шаг» и отвечайте на вопросы.",
       "Exercise: %1 on the points on the screen. Press Next step and answer the questions."},
      {"exercise.shown", "Ответ — %1.", "The answer is %1."},
      {"exercise.done", " Упражнение выполнено: верно %1 из %2, %3; время %4.",
       " Exercise done: %1 of %2 right, %3; time %4."},
      {"space", " "},
      {"exercise.panel", "упражнение: верно %1 из %2, %3", "exercise: %1 of %2 right, %3"},
      {"exercise.panel.done", "упражнение выполнено: верно %1 из %2, %3; время %4",
       "exercise done: %1 of %2 right, %3; time %4"},
      {"exercise.flawless", "без ошибок", "no mistakes"},
      {"exercise.wrongat", "ошибки в решениях %1", "wrong at decisions %1"},
      {"help.file", "Geom.hlp", "Geom.en.hlp"},
      {"help.title", "Справка", "Help"},
      {"help.missing", "Файл справки не найден: ", "The help file was not found: "},
      {"page.open", "Открыть урок или файл точек", "Open a lesson or a point file"},
      {"page.local", "Файл с этого компьютера:", "A file from this computer:"},
      {"page.cancel", "Отмена", "Cancel"},
      {"page.close", "Закрыть", "Close"},
      {"page.menu", "Меню", "Menu"},
      {"page.back", "Шаг назад", "Step back"},
      {"page.start", "К началу", "Back to the start"},
      {"page.autoplay", "Автопоказ", "Autoplay"},
      {"page.slower", "Медленнее", "Slower"},
      {"page.faster", "Быстрее", "Faster"},
      {"page.undo", "Отменить", "Undo"},
      {"page.controls", "Управление показом", "Demonstration controls"},
      {"page.picture", "Рисунок: точек %1.", "The picture: %1 points."},
      {"page.picture.ring", " Оболочка по порядку: %1.", " The hull in order: %1."},
      {"page.picture.crossed", " Не вершины оболочки: %1.", " Not hull vertices: %1."},
      {"page.picture.marked", " Выделены: %1.", " Marked: %1."},
      {"page.picture.same", " Точки в одном месте: %1.", " Points at one place: %1."},
      {"page.picture.groups", " Оболочки групп: %1.", " The groups' hulls: %1."},
      {"page.picture.wrap", " Обход: %1.", " The wrap: %1."},
      {"page.family", "Набор точек", "Set of points"},
      // the command line (--help and the script commands' help stay English, a
      // programmer's reference)
      {"cli.nodisplay",
       "kolmar: %1; запустите программу на рабочем столе, как 'xvfb-run %2', или проведите сеанс "
       "без окна: '%2 --script FILE'",
       "kolmar: %1; start it on a desktop, as 'xvfb-run %2', or run a session without a window with "
       "'%2 --script FILE'"},
      {"cli.nodisplay.unset", "нет экрана, на котором показать окно (переменная DISPLAY не задана)", "no display to show the window on (DISPLAY is not set)"},
      {"cli.nodisplay.unreachable", "экран %1 недоступен", "the display %1 cannot be reached"},
      {"cli.script", "--script нужен FILE", "--script needs a FILE"},
      {"cli.verify", "--verify нужен FILE", "--verify needs a FILE"},
      {"verify.unread", "%1 — не файл урока или не читается", "%1 is not a lesson file or cannot be read"},
      {"verify.none", "в уроке %1 нет записи упражнения", "the lesson %1 holds no exercise record"},
      {"cli.lang", "--lang принимает ru или en", "--lang takes ru or en"},
      {"cli.view", "--view принимает room или standard", "--view takes room or standard"},
      {"cli.scale", "--scale принимает число от 1 до 8, например 1.5 или 2", "--scale takes a number from 1 to 8, such as 1.5 or 2"},
      {"cli.unknown", "неизвестный параметр %1 (см. --help)", "unknown option %1 (see --help)"},
      {"cli.practice", "--practice используется только с --walkthrough (см. --help)", "--practice works only with --walkthrough (see --help)"},
      {"cli.walkthrough", "используйте --walkthrough ALGORITHM POINTFILE OUT (см. --help)", "use --walkthrough ALGORITHM POINTFILE OUT (see --help)"},
      {"cli.unexpected", "лишний аргумент %1 (см. --help)", "unexpected argument %1 (see --help)"},
      {"cli.fit", "kolmar: в масштабе %1 окно не поместится на экране (%2x%3); масштаб %4", "kolmar: at scale %1 the window would not fit the screen (%2x%3); scale %4"},
      {"cli.algorithm", "неизвестный алгоритм %1 (%2)", "unknown algorithm %1 (%2)"},
      {"list.or", " или ", " or "},
      {"cli.fewpoints", "в файле точек %1 меньше двух точек", "the point file %1 holds fewer than two points"},
      {"cli.comparepdf", "сравнение — это PDF: OUT должен оканчиваться на .pdf", "a comparison is a PDF: OUT must end in .pdf"},
      {"cli.worksheet", "рабочий лист — это PDF: OUT должен оканчиваться на .pdf", "a worksheet is a PDF: OUT must end in .pdf"},
      {"cli.pdffolder", "%1 — папка, а не файл PDF", "%1 is a folder, not a PDF file"},
      {"cli.folder",
       "в папке %1 есть %2, не относящийся к раздаточному материалу: выберите пустую или новую папку",
       "the folder %1 holds %2, which is not part of a handout: choose an empty or a new folder"},
      {"cli.mkdir", "не удаётся создать папку %1", "cannot create the folder %1"},
      {"cli.write", "не удаётся записать %1", "cannot write %1"},
      {"script.rclick", "the right mouse button is pressed at (X, Y)"},
      {"script.click", "that mouse button is pressed at (X, Y)"},
      {"script.menu", "choose the menu item by its caption"},
      {"script.answer", "the next dialog's answer: a path, a number, lines joined by \\n"},
      {"script.press", "click ButtonN, as a user could"},
      {"script.repaint", "repaint the window"},
      {"script.height", "set the window's outer height (100 to 10000)"},
      {"script.caption", "print the status line"},
      {"script.state", "print the observable state"},
      {"script.shot", "save the client area as the user sees it, as PNG"},
      {"script.canvas", "save the canvas alone, as PNG, drawn at SCALE (1 to 8; 1 unless given)"},
      {"script.key", "send a key by its name (Space, PageDown, Home, P, F11, ...)"},
      {"script.wait", "the session's clock moves on by MS milliseconds at once"},
      {"script.lang", "switch the interface language here"},
      {"script.view", "the picture for a room, a phone or paper, or the standard one"},
      {"script.seed", "fix the random points that follow (the same N, the same points)"},
      {"script.lesson", "print the session as a lesson file's object"},
      {"cli.nodemo", "the lesson %1 names no demonstration: name the algorithm"},
      {"script.goto", "go to the K-th press of the demonstration (0 to its total)"},
      {"script.demonstrations", "print the demonstrations in menu order: each one's mode and menu item"},
      {"script.exercise", "start an exercise on the seed's set, a new one, or the points shown"},
      {"script.choose", "answer the exercise's waiting decision with point N (0: none)"},
      {"script.show", "run the exercise's next decision's step unanswered"},
      {"script.plot", "save Compare's cost plot as PNG at SCALE (1 to 8; 1 unless given)"},
      // Compare: every demonstration side by side, and their costs plotted
      {"cli.plotdata", "--plot-data: укажите файл FILE.csv", "--plot-data needs FILE.csv"},
      {"cli.plotdata.write", "не удаётся записать %1", "cannot write %1"},
      {"title.compare", "Сравнение алгоритмов", "The algorithms compared"},
      {"compare.tick", "Шаг всех", "Step all"},
      {"compare.plot", "График", "Plot"},
      {"compare.ask", "Кто сделает меньше всех проверок ориентации? Щёлкните картинку или нажмите 1–%1 (пробел — без прогноза).",
       "Which will make the fewest orientation tests? Click its picture or press 1–%1 (Space: no guess)."},
      {"compare.chosen", "Ваш прогноз: %1. Пробел — следующий шаг.", "Your guess: %1. Space: the next step."},
      {"compare.step", "Шаг %1.", "Step %1."},
      {"compare.finished", " Закончили: %1.", " Finished: %1."},
      {"compare.done", "Шаг %1, все закончили. Проверок ориентации: %2.", "Step %1, all finished. Orientation tests: %2."},
      {"compare.right", " Прогноз верен.", " Your guess was right."},
      {"compare.wrong", " Прогноз неверен.", " Your guess was wrong."},
      {"compare.busy", "Сравнение начинается, когда демонстрация завершена: нажмите «Выход».",
       "Compare starts once the demonstration has ended: press Exit."},
      {"compare.counts", "проверок ориентации: %1, сравнений: %2, нажатий: %3",
       "orientation tests: %1, comparisons: %2, presses: %3"},
      {"compare.over", "готово", "done"},
      {"plot.title", "Проверки ориентации в зависимости от n", "Orientation tests against n"},
      {"plot.disc", "точки в круге", "points in a disc"},
      {"plot.circle", "точки на окружности (h = n)", "points on a circle (h = n)"},
      {"plot.triangle", "треугольник и точки в нём (h = 3)", "a triangle and points in it (h = 3)"},
      {"plot.nh", "n·h"},
      {"plot.nlogn", "n·log₂n"},
      {"plot.yours", "ваш набор", "your set"},
      {"script.reset", "start afresh: no points, no demonstration, the start-up window"},
      // handouts
      {"handout.start", "Исходные точки", "The starting points"},
      {"title.jarvis", "Алгоритм Джарвиса", "Jarvis march"},
      {"title.graham", "Алгоритм Грэхема", "Graham scan"},
      {"title.fast", "Алгоритм быстрой оболочки", "Quick hull"},
      {"title.monotone", "Алгоритм Эндрю (монотонные цепи)", "Andrew's monotone chain"},
      {"title.divide", "Алгоритм «разделяй и властвуй» (слияние оболочек)", "Divide and conquer (the merge hull)"},
      {"title.chan", "Алгоритм Чана", "Chan's algorithm"},
      {"worksheet.blank", "Ответ (номер точки или «ни одной»): ____________",
       "Answer (a point's number, or \"none\"): ____________"},
      {"handout.step", "%1. «%2»", "%1. \"%2\""},
      {"worksheet.key", "Ответы", "Answers"},
      {"worksheet.number", "№", "No."},
      {"worksheet.answer", "Ответ", "Answer"},
      {"cli.perpage", "--per-page: 1, 2, 4 или 6", "--per-page: 1, 2, 4 or 6"},
      {"cli.perpagepdf", "--per-page — для PDF: OUT должен оканчиваться на .pdf",
       "--per-page is for a PDF: OUT must end in .pdf"},
      {"cli.handoutonly", "%1 используется только с --walkthrough (см. --help)",
       "%1 works only with --walkthrough (see --help)"},
      {"cli.exercise",
       "используйте --walkthrough --exercise --students N [--mono] ALGORITHM OUT.pdf: наборы точек берутся "
       "из номеров, файл точек не нужен (см. --help)",
       "use --walkthrough --exercise --students N [--mono] ALGORITHM OUT.pdf: the sets come from seeds, "
       "no point file (see --help)"},
      {"cli.students", "--exercise нужен --students N: число учеников от 1 до 200",
       "--exercise needs --students N: the number of students, 1 to 200"},
      // exercise sheets: a page a student, then the answers
      {"sheet.student", "Вариант %1 из %2.   Фамилия и имя: ______________________________",
       "Sheet %1 of %2.   Name: ______________________________"},
      {"sheet.seed",
       "Набор %1. Повторить на экране: %2 > %3, ввести «%4 %1»; в сценарии — строка «exercise %4 %1».",
       "Set %1. To redo it on screen: %2 > %3, then enter \"%4 %1\"; in a script, the line \"exercise %4 %1\"."},
      {"sheet.task",
       "Выполните алгоритм на этих точках и ответьте по порядку на вопросы его шагов: номер точки или "
       "«ни одной».",
       "Run the algorithm on these points and answer its steps' questions in order: a point's number, or "
       "\"none\"."},
      {"sheet.question", "Вопрос", "Question"},
      {"sheet.key", "Вариант %1, набор %2:", "Sheet %1, set %2:"},
      {"legend.jarvis.mono",
       "Кружок с номером — точка; двойной контур — первая вершина (лексикографически минимальная "
       "точка).\nТолстый контур — найденная вершина оболочки.\nШтриховые стрелки — веер векторов из "
       "текущей вершины во все точки, кроме предыдущей вершины.\nТолстые сплошные отрезки — рёбра "
       "выпуклой оболочки.",
       "A circle with a number is a point; a double outline marks the first vertex (the "
       "lexicographically smallest point).\nA thick outline marks a hull vertex already found.\nDashed "
       "arrows are the fan of vectors from the current vertex to all points but the previous "
       "vertex.\nThick solid segments are edges of the convex hull."},
      {"legend.graham.mono",
       "Кружок с номером — точка; двойной контур — базовая точка, в конце — вершины оболочки.\n"
       "Штриховые стрелки — веер векторов из базовой точки.\nПунктирная ломаная — тройка точек, "
       "которую проверяет шаг; толстые сплошные отрезки — принятые рёбра.\nШтриховой контур — точки, "
       "которые уже рассматривались.\nКрестик — точка не является вершиной оболочки и выброшена.",
       "A circle with a number is a point; a double outline marks the base point and, at the end, "
       "the vertices of the hull.\nDashed arrows are the fan of vectors from the base point.\nA dotted "
       "broken line joins the three points the step looks at; thick solid segments are accepted "
       "edges.\nA dashed outline marks points already looked at.\nA cross marks a point that is "
       "not a vertex of the hull and is dropped."},
      {"legend.fast.mono",
       "Кружок с номером — точка; толстый контур — найденная вершина оболочки.\nОтрезок длинными "
       "штрихами — текущее ребро; стрелка на ребре показывает его внешнюю сторону.\nПунктирные "
       "отрезки — новые рёбра, которые ещё предстоит «поднять».\nТолстые сплошные отрезки — рёбра "
       "выпуклой оболочки: снаружи них точек нет.",
       "A circle with a number is a point; a thick outline marks a hull vertex already found.\nThe "
       "segment in long dashes is the current edge; the arrow on an edge shows its outer side.\nDotted "
       "segments are new edges still to be raised.\nThick solid segments are edges of the convex "
       "hull: no point lies outside them."},
      {"legend.jarvis",
       "Кружок с номером — точка; красный контур — первая вершина (лексикографически минимальная "
       "точка).\nСерая заливка — найденная вершина оболочки.\nЗелёные стрелки — веер векторов из "
       "текущей вершины во все точки, кроме предыдущей вершины.\nСиние отрезки — рёбра выпуклой "
       "оболочки.",
       "A circle with a number is a point; a red outline marks the first vertex (the "
       "lexicographically smallest point).\nA grey fill marks a hull vertex already found.\nGreen "
       "arrows are the fan of vectors from the current vertex to all points but the previous "
       "vertex.\nBlue segments are edges of the convex hull."},
      {"legend.graham",
       "Кружок с номером — точка; красный контур — базовая точка, в конце — вершины оболочки.\n"
       "Зелёные стрелки — веер векторов из базовой точки.\nЗелёная ломаная — тройка точек, "
       "которую проверяет шаг; синие отрезки — принятые рёбра.\nСиний контур — точки, которые "
       "уже рассматривались.\nКрестик — точка не является вершиной оболочки и выброшена.",
       "A circle with a number is a point; a red outline marks the base point and, at the end, the "
       "vertices of the hull.\nGreen arrows are the fan of vectors from the base point.\nA "
       "green broken line joins the three points the step looks at; blue segments are accepted "
       "edges.\nA blue outline marks points already looked at.\nA cross marks a point that is "
       "not a vertex of the hull and is dropped."},
      {"legend.fast",
       "Кружок с номером — точка; серая заливка — найденная вершина оболочки.\nКрасный "
       "отрезок — текущее ребро; стрелка на ребре показывает его внешнюю сторону.\nЗелёные "
       "отрезки — новые рёбра, которые ещё предстоит «поднять».\nСиние отрезки — рёбра выпуклой "
       "оболочки: снаружи них точек нет.",
       "A circle with a number is a point; a grey fill marks a hull vertex already found.\nThe red "
       "segment is the current edge; the arrow on an edge shows its outer side.\nGreen segments "
       "are new edges still to be raised.\nBlue segments are edges of the convex hull: no point "
       "lies outside them."},
      {"legend.monotone.mono",
       "Кружок с номером — точка; номера идут по возрастанию x, при равных x — по возрастанию y (штриховой контур — "
       "сразу после сортировки).\nТонкие сплошные отрезки — строящаяся цепь: сначала нижняя, от 1-й точки до "
       "последней, затем верхняя, обратно к 1-й.\nПунктирный отрезок — ребро, которое добавил последний шаг.\n"
       "Толстые сплошные отрезки — рёбра выпуклой оболочки; двойной контур — её вершины.\nКрестик — точка не лежит "
       "ни на одной из цепей и не является вершиной оболочки.",
       "A circle with a number is a point; the numbers follow increasing x, and increasing y where x is equal (a "
       "dashed outline right after the sort).\nThin solid segments are the chain being built: first the lower one, "
       "from point 1 to the last point, then the upper one, back to point 1.\nThe dotted segment is the edge the "
       "last step added.\nThick solid segments are edges of the convex hull; a double outline marks its "
       "vertices.\nA cross marks a point that lies on neither chain and is not a vertex of the hull."},
      {"legend.monotone",
       "Кружок с номером — точка; номера идут по возрастанию x, при равных x — по возрастанию y (синий контур — "
       "сразу после сортировки).\nЧёрные отрезки — строящаяся цепь: сначала нижняя, от 1-й точки до последней, "
       "затем верхняя, обратно к 1-й.\nЗелёный отрезок — ребро, которое добавил последний шаг.\nСиние отрезки — "
       "рёбра выпуклой оболочки; красный контур и серая заливка — её вершины.\nКрестик — точка не лежит ни на "
       "одной из цепей и не является вершиной оболочки.",
       "A circle with a number is a point; the numbers follow increasing x, and increasing y where x is equal (a "
       "blue outline right after the sort).\nBlack segments are the chain being built: first the lower one, from "
       "point 1 to the last point, then the upper one, back to point 1.\nThe green segment is the edge the last "
       "step added.\nBlue segments are edges of the convex hull; a red outline and a grey fill mark its "
       "vertices.\nA cross marks a point that lies on neither chain and is not a vertex of the hull."},
      {"legend.divide.mono",
       "Кружок с номером — точка; номера идут по возрастанию x, при равных x — по возрастанию y (штриховой контур — "
       "сразу после сортировки).\nТонкие сплошные отрезки — оболочки групп и уже слитых частей.\nОтрезок длинными "
       "штрихами — касательная-кандидат, концы которой сдвигаются.\nПунктирный отрезок — найденная касательная.\n"
       "Крестик — точка не является вершиной оболочки своей части.\nТолстые сплошные отрезки — рёбра выпуклой "
       "оболочки.\nТолстый контур — её вершины.\nШтриховая вертикаль делит группу на левую и правую половины, пока "
       "их оболочки не слиты.",
       "A circle with a number is a point; the numbers follow increasing x, and increasing y where x is equal (a "
       "dashed outline right after the sort).\nThin solid segments are the hulls of the groups and of the parts "
       "already merged.\nThe segment in long dashes is the candidate tangent whose ends move.\nA dotted segment is "
       "a tangent found.\nA cross marks a point that is not a vertex of the hull of its part.\nThick solid segments "
       "are edges of the convex hull.\nA thick outline marks its vertices.\nA dashed vertical line splits a group "
       "into its left and right halves until their hulls are merged."},
      {"legend.divide",
       "Кружок с номером — точка; номера идут по возрастанию x, при равных x — по возрастанию y (синий контур — "
       "сразу после сортировки).\nСерая штриховая вертикаль делит группу на левую и правую половины, пока их "
       "оболочки не слиты.\nЧёрные отрезки — оболочки групп и уже слитых частей.\nКрасный отрезок — "
       "касательная-кандидат, концы которой сдвигаются; зелёный — найденная касательная.\nЛиловый крестик — "
       "вершина, выбывшая при слиянии (или точка внутри своей группы).\nСиние отрезки — рёбра выпуклой оболочки; "
       "красный контур и серая заливка — её вершины, чёрный крестик — остальные точки.",
       "A circle with a number is a point; the numbers follow increasing x, and increasing y where x is equal (a "
       "blue outline right after the sort).\nA grey dashed vertical line splits a group into its left and right "
       "halves until their hulls are merged.\nBlack segments are the hulls of the groups and of the parts already "
       "merged.\nThe red segment is the candidate tangent whose ends move; a green one is a tangent found.\nA "
       "purple cross marks a vertex that dropped out in a merge (or a point inside its group).\nBlue segments are "
       "edges of the convex hull; a red outline and a grey fill mark its vertices, a black cross the other points."},
      {"legend.chan.mono",
       "Кружок с номером — точка; двойной контур — начало обхода (самая нижняя точка), в конце — вершины оболочки.\nТолстый контур — найденная "
       "вершина оболочки.\nТонкие линии — оболочки групп: у каждой группы свой рисунок штриха (сплошная, длинные "
       "штрихи, короткие, штрих-точка, точки, штрих-две точки).\nШтриховые лучи — пробы двоичного поиска "
       "касательной.\nПунктирные отрезки — касательные из текущей вершины к группам.\nТолстые сплошные отрезки — "
       "рёбра выпуклой оболочки.\nКрестик — точка не является вершиной оболочки.",
       "A circle with a number is a point; a double outline marks the start of the wrap (the lowest point) and, at the end, the vertices of the hull.\nA thick "
       "outline marks a hull vertex already found.\nThin lines are the groups' hulls, each group with its own dash "
       "pattern (solid, long dashes, short dashes, dash and dot, dots, dash and two dots).\nDashed rays are the "
       "probes of the binary search for a tangent.\nDotted segments are the tangents from the current vertex to "
       "the groups.\nThick solid segments are edges of the convex hull.\nA cross marks a point that is not a "
       "vertex of the hull."},
      {"legend.chan",
       "Кружок с номером — точка; красный контур — начало обхода (самая нижняя точка), в конце — вершины оболочки.\nСерая заливка — найденная "
       "вершина оболочки.\nЛинии своего цвета и штриха — оболочки групп.\nОранжевые штриховые лучи — пробы "
       "двоичного поиска касательной.\nЗелёные отрезки — касательные из текущей вершины к группам.\nСиние отрезки — "
       "рёбра выпуклой оболочки.\nКрестик — точка не является вершиной оболочки.",
       "A circle with a number is a point; a red outline marks the start of the wrap (the lowest point) and, at the end, the vertices of the hull.\nA grey "
       "fill marks a hull vertex already found.\nLines of their own colour and dashes are the groups' hulls.\nOrange "
       "dashed rays are the probes of the binary search for a tangent.\nGreen segments are the tangents from the "
       "current vertex to the groups.\nBlue segments are edges of the convex hull.\nA cross marks a point that is "
       "not a vertex of the hull."},
  };
  // Hands out a reference, so a lookup copies none of the several hundred entries. The vector is
  // const and does not grow, so references to its entries stay good until the static is destroyed
  // at the program's end; code that runs in destructors of other globals should not count on it.
  return table;
}

// Looks up `key` and builds a new string in the given language, with %1 replaced by args[0], %2 by
// args[1] and so on. With "timeline.step" in English and the arguments "3" and "12" the result is
// "Step 3 of 12". The language is the caller's choice here, and Language is neither read nor
// changed, so one text can be had in a language other than the current one. The key must not be
// null, since it goes straight to strcmp. Failure is not reported apart from the result: an
// unknown key gives the bracketed text at the end.
std::string Tr(Lang lang, const char *key, const std::vector<std::string> &args) {
  // A plain search from the top, so the cost grows with the entry's place in the table, and an
  // unknown key costs a pass over the whole of it. That suits texts looked up as they are needed;
  // a tight loop would do better to keep the result. The comparison is by content, exact and
  // case-sensitive: a key built at run time matches as well as a literal, but "Menu.help" does not
  // match "menu.help", nor does the beginning of a key match the whole.
  for (const TextEntry &e : TextTable())
    if (std::strcmp(e.key, key) == 0) {
      // `s` is a private copy of the pattern and is only read from here on, while `out` starts
      // empty and collects the result. Keeping the two apart is what stops an argument from being
      // taken for part of the pattern: in "file.head" a file named "%1" comes out as "%1", not
      // replaced a second time.
      std::string s = e.in(lang), out;
      // Goes byte by byte though the texts are UTF-8. This works because the bytes of a character
      // beyond ASCII are all 0x80 or above, so none can be mistaken for '%' or a digit, and
      // copying them singly and in order puts each Cyrillic letter together again.
      for (size_t i = 0; i < s.size(); ++i) {
        // A place is exactly '%' and one digit from 1 to 9 for which an argument was passed;
        // anything else is ordinary text. So a percent sign needs no doubling: in "lms.passed"
        // with the argument "85", "%1 %," becomes "85 %,", because the second '%' is followed by a
        // comma. A place without an argument stays visible, as "%2" does when one argument is
        // given. Only one digit is read: "%10" means the first argument followed by "0", so with
        // "7" it gives "70", and a text can take at most nine arguments.
        if (s[i] == '%' && i + 1 < s.size() && s[i + 1] >= '1' && s[i + 1] <= '9' &&
            size_t(s[i + 1] - '1') < args.size()) {
          // The places count from 1 and the vector from 0, hence the subtraction of '1': for "%3"
          // it gives 2. The condition above has already shown that this index lies inside `args`.
          // The argument goes in as it is, with no quoting, so quotation marks have to be in the
          // table's text, as they are in "file.head".
          out += args[size_t(s[i + 1] - '1')];
          // Steps over the digit; the loop's own ++i steps over the '%'. Without this line the
          // digit would be copied after the argument, and "Step %1" with "4" would read "Step 41".
          ++i;
        } else {
          // Also takes a '%' that begins no place, one byte at a time: the character after it is
          // then looked at in its own right, so in "%%1" the first '%' is kept and the "%1" is
          // still replaced.
          out += s[i];
        }
      }
      // Leaves from inside the search, so the first entry with the key settles the answer. An
      // entry whose text is a lone space, such as "space", gives that space back: nothing is
      // trimmed.
      return out;
    }
  // Reached when no entry has the key. The key itself in brackets, for example "[no.such.key]",
  // makes a misspelt key show up on the screen or in the output where an empty string would pass
  // unnoticed. The arguments are dropped, since there is no pattern to put them in. A caller that
  // must know whether a key exists cannot ask for it here except by looking for this form.
  return std::string("[") + key + "]";
}

// The everyday form, for text in the interface's current language. ShowSteps calls it with the key
// alone to caption the step buttons, which leaves the arguments empty and any places in the text
// as they stand.
std::string Tr(const char *key, const std::vector<std::string> &args) {
  // Language is read now, not when the text is shown. The string returned has no tie to its key,
  // so after a change of language texts already handed out stay as they were, and whoever shows
  // them has to look them up again.
  return Tr(Language, key, args);
}

// Returns the beginning of `text`, at most `most` characters long, in a form that can be put into
// a message: whatever bytes come in, the characters copied are well-formed UTF-8 and none is a
// control character. Each byte that fits no character, and each control character, turns into one
// '?'. If something is left over, "…" follows. So "abcdef" with most = 3 gives "abc…", "abc" gives
// "abc", and an empty text gives an empty result. With most = 0 a text that is not empty gives "…"
// alone.
std::string Excerpt(const std::string &text, size_t most) {
  std::string out;
  // The two counters run at different speeds: `shown` counts characters put out, `i` counts bytes
  // read. After "№ 5" has been copied `shown` is 3 and `i` is 5, since "№" takes three bytes. The
  // limit is compared with the first and the end of the text with the second.
  size_t shown = 0, i = 0;
  // One pass deals with one character or one bad byte. At the top of each pass `i` stands where
  // the next character should begin. Each pass moves `i` on by at least one and `shown` by exactly
  // one, so the loop ends for any input, and for a long text it ends after `most` passes without
  // looking at the rest.
  while (i < text.size() && shown < most) {
    // The cast is needed because plain char may be signed. A byte such as 0xD0, which begins many
    // Cyrillic letters, would then be negative, pass the test c < 0x80 below and be taken for
    // ASCII.
    const unsigned char c = (unsigned char)text[i];
    // The high bits of the first byte tell how many bytes the character has: 0x41 gives 1, 0xD0
    // gives 2, 0xE2 gives 3 and 0xF0 gives 4. A byte that cannot begin a character gives 0: those
    // from 0x80 to 0xBF, which belong inside one, and those from 0xF8 up. Some first bytes that
    // UTF-8 does not allow still get a length here, such as 0xC0 or 0xF5; they are turned away
    // later by the value they lead to.
    const size_t len = c < 0x80 ? 1 : (c & 0xE0) == 0xC0 ? 2 : (c & 0xF0) == 0xE0 ? 3 : (c & 0xF8) == 0xF0 ? 4 : 0;
    // Keeps the bits of the first byte that belong to the code point and drops the length mark: 5
    // bits for two bytes, 4 for three, 3 for four. For 0xE2 this leaves 2. A length of 0 falls
    // into the last case as well, but its value is not used, because `good` is false from the
    // start.
    unsigned long code = len == 1 ? c : len == 2 ? (c & 0x1F) : len == 3 ? (c & 0x0F) : (c & 0x07);
    // Checks the room before any following byte is read. If the text ends in the middle of a
    // character, for instance with a lone 0xD0, which asks for two bytes, `good` is false, the
    // loop below makes no pass, and nothing past the end is touched.
    bool good = len > 0 && i + len <= text.size();
    // Starts at 1 because the first byte is already in `code`, so an ASCII character makes no pass
    // at all. Testing `good` first ends the loop at the first byte that does not fit, and also
    // keeps it from starting when the length is 0 or the text is too short.
    for (size_t k = 1; good && k < len; ++k) {
      // Every byte after the first must have the form 10xxxxxx, that is, lie between 0x80 and
      // 0xBF. In the pair 0xE2 0x41 the second byte fails, so the 'A' is not swallowed as part of
      // a broken character.
      good = ((unsigned char)text[i + k] & 0xC0) == 0x80;
      // Makes room for six more bits and adds them. For "№", the bytes 0xE2 0x84 0x96, `code` goes
      // from 2 to 0x84 and then to 0x2116. Four bytes give at most 3 + 18 = 21 bits, which fit
      // unsigned long on every platform. After a byte that failed the test the value means
      // nothing, but `good` is false by then and the value is not used.
      code = (code << 6) | ((unsigned char)text[i + k] & 0x3F);
    }
    // overlong forms, surrogates and beyond U+10FFFF are no UTF-8 either
    static const unsigned long least[] = {0, 0, 0x80, 0x800, 0x10000};
    // `least` is indexed by the length and holds the smallest code point that needs that many
    // bytes. So 0xC0 0xAF, a two-byte spelling of '/', gives 0x2F, less than 0x80, and is refused.
    // 0xED 0xA0 0x80 gives 0xD800, a surrogate, and 0xF4 0x90 0x80 0x80 gives 0x110000, past the
    // last code point. The order counts: `good` comes first, so a value put together from broken
    // bytes is not judged at all.
    good = good && code >= least[len] && !(code >= 0xD800 && code <= 0xDFFF) && code <= 0x10FFFF;
    // Well-formed characters are refused too when they are controls: those below 0x20, among them
    // tab, line feed and escape, then DEL at 0x7F and the second group up to 0x9F. They would
    // break a message's line or act on a terminal instead of being seen. The test is on the
    // decoded value, not on a raw byte, so a letter whose second byte lies between 0x80 and 0x9F
    // is not affected. A space, 0x20, passes.
    if (!good || code < 0x20 || (code >= 0x7F && code <= 0x9F)) {
      // A mark instead of silence: the reader sees that something stood here, and the characters
      // around it do not close up as if they had been neighbours. A question mark that was in the
      // text itself looks the same in the result.
      out += '?';
      i += good ? len : 1;
    } else {
      // Copies the bytes as they came and does not encode `code` again. The result is the same,
      // since the checks above let through just the one proper spelling of each code point. All
      // `len` bytes go in together, so the limit cannot cut a character in two.
      out.append(text, i, len);
      i += len;
    }
    // Counted once for either branch, so a '?' uses up as much of the limit as a letter does. The
    // unit is the code point, not the byte or what the eye takes for one letter: an accent written
    // as a separate combining mark counts as one more.
    ++shown;
  }
  // Bytes are left only when the limit stopped the loop, so a text of exactly `most` characters
  // gets no mark. The mark comes on top of the limit: the result can have most + 1 characters, and
  // a caller with a fixed width has to leave room for it. In bytes it can be longer still, up to
  // four for each character and the mark besides.
  if (i < text.size()) out += "…";
  return out;
}

// The two-letter name that LangFromName reads back, so a language written out with one comes back
// unchanged through the other. Any value other than Lang::en gives "ru". The result points to a
// string literal: it stays good for the whole run and must not be freed or written to.
const char *LangName(Lang lang) { return lang == Lang::en ? "en" : "ru"; }

// Reads a language's name into `lang` and tells whether it was one of the two known. The match is
// exact: "EN", "en_US", " en" and an empty string all give false. It sets only the caller's
// variable; the interface changes language when the caller goes on to assign Language.
bool LangFromName(const std::string &name, Lang &lang) {
  // Refuses before anything is written, so on false `lang` keeps what it held. A caller can
  // therefore fill it with a default first and leave it at that when the name is unknown.
  if (name != "ru" && name != "en") return false;
  // After the check above the name is one of two, so whatever is not "en" must be "ru". A third
  // language would need more than a longer check: without a case of its own here it would be read
  // as Russian, LangName would write it as "ru", and the table's entries would need a text for it.
  lang = name == "en" ? Lang::en : Lang::ru;
  return true;
}
