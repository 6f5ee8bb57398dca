-- A session of a real editor with `generatore lsp`: Neovim, headless, opens a
-- train description with a mistake, checks the diagnostic, a hover, a
-- completion and a formatting edit, mends the mistake and waits for the
-- diagnostics to clear. Works with Neovim 0.7 (vim.lsp.start_client) and later.
--   GENERATORE=build/generatore CARTELLA=dir nvim --headless -u NONE -c 'luafile sessione_nvim.lua'
local generatore = os.getenv('GENERATORE')
local cartella = os.getenv('CARTELLA')
local attesa = 5000

local function controlla(condizione, messaggio)
  if not condizione then error(messaggio, 2) end
end

local function sessione()
  vim.o.fileencodings = 'cp1252'
  vim.o.fileformats = 'dos'
  vim.cmd('edit ' .. vim.fn.fnameescape(cartella .. '/Cervolano-Sassolvento_6731-.txt'))
  local buf = vim.api.nvim_get_current_buf()
  local id = vim.lsp.start_client({ name = 'generatore', cmd = { generatore, 'lsp' }, root_dir = cartella })
  controlla(id, 'the server did not start')
  vim.lsp.buf_attach_client(buf, id)
  local client = vim.lsp.get_client_by_id(id)

  controlla(vim.wait(attesa, function() return #vim.diagnostic.get(buf) > 0 end, 20), 'no diagnostics')
  local d = vim.diagnostic.get(buf)
  controlla(#d == 1, 'diagnostics: ' .. vim.inspect(d))
  controlla(d[1].lnum == 23 and d[1].col == 13 and d[1].end_lnum == 23 and d[1].end_col == 17,
    'range: ' .. vim.inspect(d[1]))
  controlla(d[1].message == 'station position not a multiple of 50', 'message: ' .. d[1].message)
  controlla(d[1].severity == vim.diagnostic.severity.ERROR, 'severity')

  local doc = { uri = vim.uri_from_bufnr(buf) }
  local hover = client.request_sync('textDocument/hover',
    { textDocument = doc, position = { line = 23, character = 14 } }, attesa, buf)
  controlla(hover and hover.result, 'no hover')
  controlla(hover.result.contents.value:find('cell 78 (3900 to 3949 m)', 1, true),
    'hover: ' .. hover.result.contents.value)

  local completamento = client.request_sync('textDocument/completion',
    { textDocument = doc, position = { line = 31, character = 0 } }, attesa, buf)
  controlla(completamento and completamento.result, 'no completion')
  local etichette = {}
  for _, p in ipairs(completamento.result) do etichette[p.label] = p.insertText end
  controlla(etichette['segnale'] and etichette['segnale']:find('${1:posizione}', 1, true),
    'completion: ' .. vim.inspect(etichette))

  vim.api.nvim_buf_set_lines(buf, 1, 2, false, { 'numero vetture,    2   ' })
  local formattazione = client.request_sync('textDocument/formatting',
    { textDocument = doc, options = { tabSize = 4, insertSpaces = true } }, attesa, buf)
  controlla(formattazione and formattazione.result and #formattazione.result == 1,
    'formatting: ' .. vim.inspect(formattazione))
  vim.lsp.util.apply_text_edits(formattazione.result, buf, client.offset_encoding)
  local riga = vim.api.nvim_buf_get_lines(buf, 1, 2, false)[1]
  controlla(riga == 'numero vetture,    2', 'formatted: "' .. riga .. '"')
  local nome = vim.api.nvim_buf_get_lines(buf, 26, 27, false)[1]
  controlla(nome:find('Sassolvento Città', 1, true), 'a letter lost: ' .. nome)

  local stazione = vim.api.nvim_buf_get_lines(buf, 23, 24, false)[1]
  vim.api.nvim_buf_set_lines(buf, 23, 24, false, { (stazione:gsub('3910', '3900')) })
  controlla(vim.wait(attesa, function() return #vim.diagnostic.get(buf) == 0 end, 20),
    'the diagnostics did not clear: ' .. vim.inspect(vim.diagnostic.get(buf)))

  vim.lsp.stop_client(id)
  vim.wait(attesa, function() return client.is_stopped() end, 20)
end

local ok, errore = pcall(sessione)
if not ok then
  io.stderr:write('sessione_nvim: ' .. tostring(errore) .. '\n')
  vim.cmd('cquit 1')
end
vim.cmd('qall!')
