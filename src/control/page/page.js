// The operator's page: the control's prepared list, the look before air (the program's own
// drawing of the selected row), the card as on air, and the card's own fields. Everything it
// shows of the card comes from the control's answers and its event stream; it edits the list
// only through PUT /api/list, so a control surface and this page step the same list.
'use strict';

(() => {
  const kTokenKey = 'zizezed-token';
  const kSavedListKey = 'zizezed-list';
  const kMaxRows = 1000;
  const kMaxTextLength = 1000;
  const kLongestBackOffMs = 2000;
  // The control sends a comment every second while idle: a stream silent for longer than this
  // is a network gone, even if no socket said so.
  const kSilenceMs = 3500;
  const kPreviewDelayMs = 150;

  // The page's icon, from a blob: without one the browser asks the control for /favicon.ico,
  // which it refuses without the token.
  const icon = document.createElement('link');
  icon.rel = 'icon';
  icon.href = URL.createObjectURL(new Blob(
    ['<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 16 16"><rect width="16" height="16" rx="3" fill="#e0332f"/></svg>'],
    { type: 'image/svg+xml' }));
  document.head.append(icon);

  const $ = (id) => document.getElementById(id);
  const ui = {
    status: $('status'),
    message: $('message'),
    onAir: $('on-air'),
    onAirCaption: $('on-air-caption'),
    preview: $('preview'),
    previewCaption: $('preview-caption'),
    take: $('take'),
    next: $('next'),
    previous: $('previous'),
    name: $('name'),
    subtitle: $('subtitle'),
    background: $('background'),
    help: $('help'),
    table: $('rows'),
    body: $('row-body'),
    emptyList: $('empty-list'),
    addRow: $('add-row'),
    removeRow: $('remove-row'),
    moveUp: $('move-up'),
    moveDown: $('move-down'),
    restore: $('restore'),
    pasteText: $('paste-text'),
    paste: $('paste'),
    exportCsv: $('export'),
    importCsv: $('import'),
  };

  // The token comes once in the page's address; it is kept for the tab alone and taken out of
  // the address, so that it is not left in the history or on the screen.
  const token = (() => {
    const params = new URLSearchParams(location.search);
    if (params.has('token')) {
      sessionStorage.setItem(kTokenKey, params.get('token'));
      params.delete('token');
      const query = params.toString();
      history.replaceState(null, '', location.pathname + (query ? '?' + query : '') + location.hash);
    }
    return sessionStorage.getItem(kTokenKey) || '';
  })();

  const state = {
    rows: [], // [name, subtitle] each
    onAir: null, // the row on air, from 0, as the control says
    selected: null,
    card: null, // the card's JSON as last sent
    connected: false,
  };

  // ---- Talking to the control ----

  class CardError extends Error {}

  async function errorText(response) {
    try {
      const body = await response.json();
      if (body && typeof body.error === 'string') return body.error;
    } catch (e) {
      // Not JSON: the status says enough.
    }
    return `${response.status} ${response.statusText}`.trim();
  }

  function headers(json) {
    const result = {};
    if (token) result.Authorization = 'Bearer ' + token;
    if (json) result['Content-Type'] = 'application/json';
    return result;
  }

  // The answer as JSON (or a Blob with as: 'blob'); a refusal throws a CardError with the
  // control's own text.
  async function api(method, path, body, options = {}) {
    const init = { method, headers: headers(body !== undefined), cache: 'no-store', signal: options.signal };
    if (body !== undefined) init.body = JSON.stringify(body);
    let response;
    try {
      response = await fetch(path, init);
    } catch (e) {
      if (e.name === 'AbortError') throw e;
      throw new CardError('the card is not answering');
    }
    if (!response.ok) throw new CardError(await errorText(response));
    return options.as === 'blob' ? response.blob() : response.json();
  }

  // ---- What the operator is told ----

  function report(text) {
    ui.message.textContent = text;
    ui.message.hidden = false;
  }

  function clearReport() {
    ui.message.hidden = true;
    ui.message.textContent = '';
  }

  // Runs an action of the operator's; its refusal is shown, never lost.
  async function act(what, action) {
    try {
      await action();
      clearReport();
    } catch (e) {
      if (e.name === 'AbortError') return;
      report(`${what}: ${e.message}`);
    }
  }

  function setStatus(connected, text) {
    state.connected = connected;
    ui.status.textContent = text;
    ui.status.classList.toggle('connected', connected);
    ui.status.classList.toggle('waiting', !connected);
  }

  function connectedText() {
    const card = state.card;
    if (!card) return 'Connected';
    if (card.splash) return 'Connected: the card shows its splash screen (SPACE at the card starts it)';
    return `Connected: revision ${card.revision} on air`;
  }

  // ---- Texts the card can show ----

  function describeCharacter(ch) {
    const code = ch.codePointAt(0);
    const hex = 'U+' + code.toString(16).toUpperCase().padStart(4, '0');
    if (ch === '\t') return 'a tab';
    if (code < 32 || code === 127) return `a control character (${hex})`;
    return `"${ch}" (${hex})`;
  }

  // Why the card cannot show text, or null: it takes what its keyboard types, the printable
  // characters 32 to 126.
  function textProblem(text) {
    if (text.length > kMaxTextLength) return `is longer than ${kMaxTextLength} characters`;
    for (const ch of text) {
      const code = ch.codePointAt(0);
      if (code < 32 || code > 126) {
        return `holds ${describeCharacter(ch)}, which the card cannot show: it shows the printable ` +
          'ASCII characters alone (letters without accents, digits, punctuation, space)';
      }
    }
    return null;
  }

  function rowsProblem(rows, firstNumber = 1) {
    if (rows.length > kMaxRows) return `the list holds at most ${kMaxRows} rows`;
    for (let i = 0; i < rows.length; ++i) {
      for (let line = 0; line < 2; ++line) {
        const problem = textProblem(rows[i][line]);
        if (problem) return `Row ${i + firstNumber} ${line === 0 ? 'name' : 'subtitle'} ${problem}`;
      }
    }
    return null;
  }

  function markField(input) {
    const problem = textProblem(input.value);
    input.setAttribute('aria-invalid', problem ? 'true' : 'false');
    return problem;
  }

  // ---- CSV (RFC 4180) and pasted rows ----

  function csvCell(text) {
    return /[",\r\n]/.test(text) ? '"' + text.replace(/"/g, '""') + '"' : text;
  }

  function csvOf(rows) {
    return rows.map((row) => row.map(csvCell).join(',')).join('\r\n') + (rows.length ? '\r\n' : '');
  }

  // The records of a CSV text, each an array of fields; throws on a quote left open or text
  // after a closing quote.
  function parseCsv(text) {
    if (text.charCodeAt(0) === 0xfeff) text = text.slice(1);
    const records = [];
    let record = [];
    let field = '';
    let fieldStarted = false; // a character of this field was read
    let line = 1;
    let i = 0;
    const endField = () => {
      record.push(field);
      field = '';
      fieldStarted = false;
    };
    while (i < text.length) {
      const c = text[i];
      if (c === '"' && !fieldStarted) {
        const quoteLine = line;
        ++i;
        for (;;) {
          if (i >= text.length) throw new Error(`line ${quoteLine}: a quoted field is never closed`);
          if (text[i] === '"') {
            if (text[i + 1] === '"') {
              field += '"';
              i += 2;
              continue;
            }
            ++i;
            break;
          }
          if (text[i] === '\n') ++line;
          field += text[i++];
        }
        fieldStarted = true;
        const after = text[i];
        if (after !== undefined && after !== ',' && after !== '\r' && after !== '\n') {
          throw new Error(`line ${line}: a quoted field must end at a comma or at the line's end`);
        }
        continue;
      }
      if (c === ',') {
        endField();
        ++i;
        continue;
      }
      if (c === '\r' || c === '\n') {
        endField();
        records.push(record);
        record = [];
        i += c === '\r' && text[i + 1] === '\n' ? 2 : 1;
        ++line;
        continue;
      }
      field += c;
      fieldStarted = true;
      ++i;
    }
    if (fieldStarted || field !== '' || record.length) {
      endField();
      records.push(record);
    }
    return records;
  }

  // Rows of two lines from records of cells: an empty record (a blank line) is no row; cells
  // after the second are counted in *dropped.
  function rowsOfRecords(records, dropped) {
    const rows = [];
    for (const record of records) {
      if (record.length === 1 && record[0] === '') continue;
      if (record.length > 2) dropped.count += record.length - 2;
      rows.push([record[0] ?? '', record[1] ?? '']);
    }
    return rows;
  }

  // One row a line, name and subtitle separated by a tab, as a spreadsheet copies two columns.
  function parsePasted(text) {
    return text.split(/\r\n|\n|\r/).filter((line) => line.trim() !== '').map((line) => line.split('\t'));
  }

  // ---- The list ----

  function savedList() {
    try {
      const rows = JSON.parse(localStorage.getItem(kSavedListKey) || '[]');
      if (Array.isArray(rows) && rows.every((r) => Array.isArray(r) && r.length === 2)) return rows;
    } catch (e) {
      // A copy that does not read is no copy.
    }
    return [];
  }

  function saveList(rows) {
    try {
      localStorage.setItem(kSavedListKey, JSON.stringify(rows));
    } catch (e) {
      report(`The browser keeps no copy of the list: ${e.message}`);
    }
  }

  function rowOfInput(element) {
    const tr = element.closest('tr[data-row]');
    return tr ? Number(tr.dataset.row) : null;
  }

  // The lines of a row as its fields show them now, typed but not yet sent included.
  function linesOf(index) {
    const tr = ui.body.querySelector(`tr[data-row="${index}"]`);
    if (!tr) return state.rows[index];
    return [tr.querySelector('[data-line="0"]').value, tr.querySelector('[data-line="1"]').value];
  }

  function render() {
    // A field being typed in keeps its text, its caret and its focus across a list sent by others.
    const active = document.activeElement;
    let keep = null;
    if (active && ui.body.contains(active) && active.dataset.line !== undefined) {
      const row = rowOfInput(active);
      const line = Number(active.dataset.line);
      const edited = state.rows[row] === undefined || active.value !== active.dataset.sent;
      keep = { row, line, value: active.value, edited, start: active.selectionStart, end: active.selectionEnd };
    } else if (active && active.matches('tr[data-row]')) {
      keep = { row: Number(active.dataset.row), line: null };
    }

    const fragment = document.createDocumentFragment();
    const focusRow = state.selected ?? 0;
    state.rows.forEach((lines, index) => {
      const tr = document.createElement('tr');
      tr.dataset.row = String(index);
      tr.setAttribute('aria-selected', index === state.selected ? 'true' : 'false');
      tr.tabIndex = index === focusRow ? 0 : -1;
      if (index === state.onAir) tr.classList.add('on-air');
      const th = document.createElement('th');
      th.scope = 'row';
      th.textContent = String(index + 1);
      if (index === state.onAir) {
        const mark = document.createElement('span');
        mark.className = 'air-mark';
        mark.textContent = 'on air';
        th.append(mark);
      }
      tr.append(th);
      ['name', 'subtitle'].forEach((what, line) => {
        const td = document.createElement('td');
        const input = document.createElement('input');
        input.type = 'text';
        input.autocomplete = 'off';
        input.spellcheck = false;
        input.dataset.line = String(line);
        input.setAttribute('aria-label', `Row ${index + 1} ${what}`);
        input.value = lines[line];
        input.dataset.sent = lines[line];
        markField(input);
        td.append(input);
        tr.append(td);
      });
      fragment.append(tr);
    });
    ui.body.replaceChildren(fragment);
    ui.emptyList.hidden = state.rows.length > 0;

    if (keep && keep.row < state.rows.length) {
      const tr = ui.body.querySelector(`tr[data-row="${keep.row}"]`);
      if (keep.line === null) {
        tr.focus();
      } else {
        const input = tr.querySelector(`[data-line="${keep.line}"]`);
        if (keep.edited) {
          input.value = keep.value;
          markField(input);
        }
        input.focus();
        input.setSelectionRange(keep.start, keep.end);
      }
    }
  }

  function showList(rows, onAir) {
    const selectedLines = state.selected === null ? null : JSON.stringify(linesOf(state.selected));
    state.rows = rows;
    state.onAir = onAir;
    if (state.selected !== null && state.selected >= rows.length) {
      state.selected = rows.length ? rows.length - 1 : null;
    }
    if (rows.length) saveList(rows);
    ui.restore.hidden = !(rows.length === 0 && savedList().length > 0);
    render();
    if (state.selected === null || JSON.stringify(linesOf(state.selected)) !== selectedLines) schedulePreview();
  }

  function onList(list) {
    showList(list.rows.map((row) => row.lines), list.onAir);
  }

  // Sends the whole list; the control's answer is the list from then on. The page shows the
  // rows at once, and keeps a copy, so that a refusal loses nothing typed.
  async function sendList(rows) {
    const problem = rowsProblem(rows);
    if (problem) throw new CardError(problem);
    saveList(rows);
    showList(rows, null);
    const answer = await api('PUT', '/api/list', { rows: rows.map((lines) => ({ lines })) });
    onList(answer);
  }

  function select(index, focus) {
    if (index === null || index < 0 || index >= state.rows.length) return;
    const changed = state.selected !== index;
    state.selected = index;
    for (const tr of ui.body.querySelectorAll('tr[data-row]')) {
      const mine = Number(tr.dataset.row) === index;
      tr.setAttribute('aria-selected', mine ? 'true' : 'false');
      tr.tabIndex = mine ? 0 : -1;
    }
    if (focus) ui.body.querySelector(`tr[data-row="${index}"]`).focus();
    if (changed) schedulePreview();
  }

  function needSelection() {
    if (state.selected === null) throw new CardError('select a row of the list first');
    return state.selected;
  }

  function commitRowField(input) {
    const row = rowOfInput(input);
    const line = Number(input.dataset.line);
    if (row === null || row >= state.rows.length || input.value === state.rows[row][line]) return;
    const problem = markField(input);
    const what = `Row ${row + 1} ${line === 0 ? 'name' : 'subtitle'}`;
    if (problem) {
      report(`${what} ${problem}; it is not sent`);
      return;
    }
    const rows = state.rows.map((lines) => lines.slice());
    rows[row][line] = input.value;
    act(`${what} was not sent`, () => sendList(rows));
  }

  ui.body.addEventListener('click', (event) => {
    const row = rowOfInput(event.target);
    if (row !== null) select(row, event.target.matches('tr, th'));
  });
  ui.body.addEventListener('focusin', (event) => {
    const row = rowOfInput(event.target);
    if (row !== null) select(row, false);
  });
  ui.body.addEventListener('input', (event) => {
    const problem = markField(event.target);
    if (problem) report(`${event.target.getAttribute('aria-label')} ${problem}`);
    if (rowOfInput(event.target) === state.selected) schedulePreview();
  });
  ui.body.addEventListener('change', (event) => commitRowField(event.target));
  ui.body.addEventListener('keydown', (event) => {
    const target = event.target;
    if (target.matches('input')) {
      if (event.key === 'Enter') {
        event.preventDefault();
        commitRowField(target);
      } else if (event.key === 'Escape') {
        target.value = target.dataset.sent;
        markField(target);
        schedulePreview();
      }
      return;
    }
    if (!target.matches('tr[data-row]')) return;
    const row = Number(target.dataset.row);
    if (event.key === 'ArrowDown' || event.key === 'ArrowUp') {
      event.preventDefault();
      select(Math.min(Math.max(row + (event.key === 'ArrowDown' ? 1 : -1), 0), state.rows.length - 1), true);
    } else if (event.key === 'Home' || event.key === 'End') {
      event.preventDefault();
      select(event.key === 'Home' ? 0 : state.rows.length - 1, true);
    } else if (event.key === ' ') {
      event.preventDefault();
      select(row, true);
    }
  });

  ui.addRow.addEventListener('click', () =>
    act('The row was not added', async () => {
      const rows = state.rows.concat([['', '']]);
      state.selected = rows.length - 1;
      await sendList(rows);
      ui.body.querySelector(`tr[data-row="${rows.length - 1}"] [data-line="0"]`)?.focus();
    }));
  ui.removeRow.addEventListener('click', () =>
    act('The row was not removed', async () => {
      const row = needSelection();
      const rows = state.rows.filter((_, index) => index !== row);
      state.selected = rows.length ? Math.min(row, rows.length - 1) : null;
      await sendList(rows);
    }));
  for (const [button, step] of [[ui.moveUp, -1], [ui.moveDown, 1]]) {
    button.addEventListener('click', () =>
      act('The row was not moved', async () => {
        const row = needSelection();
        const to = row + step;
        if (to < 0 || to >= state.rows.length) {
          throw new CardError(`row ${row + 1} is ${step < 0 ? 'first' : 'last'} already`);
        }
        const rows = state.rows.map((lines) => lines.slice());
        [rows[row], rows[to]] = [rows[to], rows[row]];
        state.selected = to;
        await sendList(rows);
      }));
  }
  ui.restore.addEventListener('click', () =>
    act('The saved list was not restored', () => sendList(savedList())));

  ui.paste.addEventListener('click', () => {
    const text = ui.pasteText.value;
    if (text.trim() === '') {
      ui.pasteText.focus();
      report('Paste rows: put the rows in "Rows to paste" first, one a line, a tab between name and subtitle');
      return;
    }
    act('The rows were not pasted', async () => {
      const dropped = { count: 0 };
      const pasted = rowsOfRecords(parsePasted(text), dropped);
      const problem = rowsProblem(pasted);
      if (problem) {
        ui.pasteText.setAttribute('aria-invalid', 'true');
        throw new CardError(`pasted ${problem}`);
      }
      ui.pasteText.setAttribute('aria-invalid', 'false');
      await sendList(state.rows.concat(pasted));
      ui.pasteText.value = '';
      if (dropped.count) {
        setTimeout(() => report(`Pasted ${pasted.length} rows; ${dropped.count} cells past the second column were left out`));
      }
    });
  });

  ui.exportCsv.addEventListener('click', () => {
    const blob = new Blob([csvOf(state.rows)], { type: 'text/csv;charset=utf-8' });
    const url = URL.createObjectURL(blob);
    const link = document.createElement('a');
    link.href = url;
    link.download = 'zizezed-list.csv';
    link.hidden = true;
    document.body.append(link);
    link.click();
    link.remove();
    setTimeout(() => URL.revokeObjectURL(url), 60000);
  });

  ui.importCsv.addEventListener('change', () => {
    const file = ui.importCsv.files[0];
    if (!file) return;
    act(`${file.name} was not imported`, async () => {
      try {
        const dropped = { count: 0 };
        const rows = rowsOfRecords(parseCsv(await file.text()), dropped);
        await sendList(rows);
        if (dropped.count) {
          setTimeout(() => report(`Imported ${rows.length} rows; ${dropped.count} cells past the second column were left out`));
        }
      } finally {
        ui.importCsv.value = '';
      }
    });
  });

  // ---- Takes ----

  function take() {
    act('Take', async () => {
      const row = needSelection();
      await api('POST', '/api/take', { row });
    });
  }

  function step(by) {
    act(by > 0 ? 'Next' : 'Previous', async () => {
      // What the control would refuse is said here, without asking it.
      if (state.rows.length === 0) throw new CardError('the list is empty');
      if (by < 0 && (state.onAir === null || state.onAir === 0)) {
        throw new CardError(state.onAir === null ? 'no row of the list is on air' : 'the first row is on air');
      }
      if (by > 0 && state.onAir === state.rows.length - 1) throw new CardError('the last row is on air');
      await api('POST', '/api/take', { step: by });
    });
  }

  ui.take.addEventListener('click', take);
  ui.next.addEventListener('click', () => step(1));
  ui.previous.addEventListener('click', () => step(-1));

  // Enter anywhere but in a field or on a button (which Enter presses) takes the selected row.
  document.addEventListener('keydown', (event) => {
    if (event.key !== 'Enter' || event.defaultPrevented || event.altKey || event.ctrlKey || event.metaKey) return;
    if (event.target.closest && event.target.closest('input, textarea, select, button, a, label')) return;
    event.preventDefault();
    take();
  });

  // ---- The card's own fields ----

  function showCardFields(card) {
    [ui.name, ui.subtitle].forEach((input, layer) => {
      const text = card.layers[layer].text;
      // A line being edited here is not overwritten under the operator's fingers.
      const editing = document.activeElement === input && input.value !== input.dataset.sent;
      if (!editing) {
        input.value = text;
        markField(input);
      }
      input.dataset.sent = text;
    });
    if (document.activeElement !== ui.background) ui.background.value = String(card.background);
    ui.help.checked = card.help;
  }

  for (const [input, layer] of [[ui.name, 0], [ui.subtitle, 1]]) {
    const what = layer === 0 ? 'Name' : 'Subtitle';
    input.addEventListener('input', () => {
      const problem = markField(input);
      if (problem) report(`${what} ${problem}`);
    });
    input.addEventListener('keydown', (event) => {
      if (event.key === 'Escape') {
        input.value = input.dataset.sent ?? '';
        markField(input);
        return;
      }
      if (event.key !== 'Enter') return;
      event.preventDefault();
      const problem = markField(input);
      if (problem) {
        report(`${what} ${problem}; it is not sent`);
        return;
      }
      const layers = layer === 0 ? [{ text: input.value }] : [{}, { text: input.value }];
      act(`${what} was not sent`, () => api('PATCH', '/api/card', { layers }).then(onCard));
    });
  }

  ui.background.addEventListener('change', () =>
    act('The background was not changed', async () => {
      try {
        await api('PATCH', '/api/card', { background: Number(ui.background.value) }).then(onCard);
      } catch (e) {
        if (state.card) ui.background.value = String(state.card.background);
        throw e;
      }
    }));
  ui.help.addEventListener('change', () =>
    act('Help was not changed', async () => {
      try {
        await api('PATCH', '/api/card', { help: ui.help.checked }).then(onCard);
      } catch (e) {
        if (state.card) ui.help.checked = state.card.help;
        throw e;
      }
    }));

  // ---- Pictures ----

  // Shows a picture's blob in img once it is decoded, and lets the one before go.
  async function showBlob(img, blob) {
    const url = URL.createObjectURL(blob);
    const before = img.dataset.url;
    img.src = url;
    img.dataset.url = url;
    try {
      await img.decode();
    } catch (e) {
      // A picture the browser cannot decode still replaced the one before; its alt text shows.
    }
    if (before) URL.revokeObjectURL(before);
  }

  // The on-air picture follows every card event; events that come while one is fetched are
  // answered by one fetch after it, for the latest revision.
  let airWanted = null;
  let airBusy = false;

  async function renewOnAir(revision) {
    airWanted = revision;
    if (airBusy) return;
    airBusy = true;
    while (airWanted !== null) {
      const wanted = airWanted;
      airWanted = null;
      try {
        const blob = await api('GET', '/api/screen.png', undefined, { as: 'blob' });
        await showBlob(ui.onAir, blob);
        ui.onAir.dataset.revision = String(wanted);
        ui.onAirCaption.textContent = `On air: revision ${wanted}`;
      } catch (e) {
        ui.onAirCaption.textContent = `On air: no picture (${e.message})`;
        if (state.connected) report(`The on-air picture: ${e.message}`);
      }
    }
    airBusy = false;
  }

  let previewTimer = null;
  let previewAsked = 0;
  let previewAbort = null;

  function schedulePreview() {
    clearTimeout(previewTimer);
    previewTimer = setTimeout(drawPreview, kPreviewDelayMs);
  }

  async function drawPreview() {
    const asked = ++previewAsked;
    if (previewAbort) previewAbort.abort();
    previewAbort = null;
    const row = state.selected;
    if (row === null || row >= state.rows.length) {
      ui.preview.dataset.state = 'none';
      ui.previewCaption.textContent = 'Preview: select a row of the list';
      return;
    }
    if (state.card && state.card.splash) {
      ui.preview.dataset.state = 'none';
      ui.previewCaption.textContent = 'Preview: none while the card shows its splash screen';
      return;
    }
    const [name, subtitle] = linesOf(row);
    const problem = textProblem(name) ? `the name ${textProblem(name)}` : textProblem(subtitle) && `the subtitle ${textProblem(subtitle)}`;
    if (problem) {
      ui.preview.dataset.state = 'error';
      ui.previewCaption.textContent = `Preview of row ${row + 1}: none, ${problem}`;
      return;
    }
    ui.preview.dataset.state = 'loading';
    previewAbort = new AbortController();
    try {
      const blob = await api('POST', '/api/preview', { layers: [{ text: name }, { text: subtitle }] },
        { as: 'blob', signal: previewAbort.signal });
      if (asked !== previewAsked) return;
      await showBlob(ui.preview, blob);
      if (asked !== previewAsked) return;
      ui.preview.dataset.row = String(row + 1);
      ui.preview.dataset.name = name;
      ui.preview.dataset.subtitle = subtitle;
      ui.preview.dataset.state = 'ready';
      ui.previewCaption.textContent = `Preview of row ${row + 1}, as the card will show it`;
    } catch (e) {
      if (e.name === 'AbortError' || asked !== previewAsked) return;
      ui.preview.dataset.state = 'error';
      ui.previewCaption.textContent = `Preview of row ${row + 1}: none, ${e.message}`;
    }
  }

  // ---- The card's events ----

  function onCard(card) {
    const changed = !state.card || state.card.revision !== card.revision || state.card.splash !== card.splash;
    if (state.card && card.revision < state.card.revision && !card.splash) return; // an older answer
    state.card = card;
    document.body.dataset.revision = String(card.revision);
    showCardFields(card);
    if (state.connected) setStatus(true, connectedText());
    // While the splash is up there is no card to draw yet: the control refuses its pictures.
    if (changed && card.splash) {
      ui.onAirCaption.textContent = 'On air: the splash screen (the card is not started yet)';
      schedulePreview();
    } else if (changed) {
      renewOnAir(card.revision);
      schedulePreview();
    }
  }

  function dispatch(block) {
    let kind = 'message';
    const data = [];
    for (const line of block.split('\n')) {
      if (line.startsWith(':')) continue;
      const colon = line.indexOf(':');
      const field = colon < 0 ? line : line.slice(0, colon);
      const value = colon < 0 ? '' : line.slice(colon + 1).replace(/^ /, '');
      if (field === 'event') kind = value;
      else if (field === 'data') data.push(value);
    }
    if (!data.length) return;
    const json = JSON.parse(data.join('\n'));
    if (kind === 'card') onCard(json);
    else if (kind === 'list') onList(json);
  }

  const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

  // Reads the control's events for as long as the page is open; a stream that breaks or falls
  // silent is said at once, and opened again after at most kLongestBackOffMs.
  async function listen() {
    let backOff = 250;
    for (;;) {
      const abort = new AbortController();
      let silence = null;
      const watch = () => {
        clearTimeout(silence);
        silence = setTimeout(() => abort.abort(), kSilenceMs);
      };
      let why = 'the card is not answering';
      try {
        watch();
        const response = await fetch('/api/events', { headers: headers(false), cache: 'no-store', signal: abort.signal });
        if (!response.ok) throw new CardError(await errorText(response));
        // A new run of the card may have a new list and a new revision count.
        state.card = null;
        setStatus(true, connectedText());
        backOff = 250;
        // A card that comes back with an empty list has been started again: this tab's list,
        // kept while it was away, is sent to it again.
        const kept = state.rows;
        api('GET', '/api/list', undefined, { signal: abort.signal }).then((list) => {
          if (list.rows.length === 0 && kept.length > 0 && state.rows === kept) {
            act('The list was not sent to the card again', () => sendList(kept.map((lines) => lines.slice())));
          } else {
            onList(list);
          }
        }, (e) => {
          if (e.name !== 'AbortError') report(`The list: ${e.message}`);
        });
        const reader = response.body.getReader();
        const decoder = new TextDecoder();
        let buffer = '';
        for (;;) {
          const { value, done } = await reader.read();
          if (done) break;
          watch();
          buffer += decoder.decode(value, { stream: true }).replace(/\r/g, '');
          let end;
          while ((end = buffer.indexOf('\n\n')) >= 0) {
            const block = buffer.slice(0, end);
            buffer = buffer.slice(end + 2);
            try {
              dispatch(block);
            } catch (e) {
              report(`An event of the card did not read: ${e.message}`);
            }
          }
        }
      } catch (e) {
        if (e instanceof CardError) why = e.message;
      } finally {
        clearTimeout(silence);
        abort.abort();
      }
      setStatus(false, why === 'the card is not answering'
        ? 'The card is not answering: trying again…'
        : `The card is not answering this page: ${why}; trying again…`);
      await sleep(backOff);
      backOff = Math.min(backOff * 2, kLongestBackOffMs);
    }
  }

  render();
  listen();
})();
